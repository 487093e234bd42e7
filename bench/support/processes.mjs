// The machine's processes as /proc shows them, for the host benchmarks that
// watch the host and the processes it starts.
import { readdirSync, readFileSync } from 'node:fs';

// { ppid, name, ticks } from a /proc stat file of a process or a thread;
// ticks are the user and system CPU time it has used, in clock ticks.
// Null once it has ended.
function readStat(file) {
  try {
    const stat = readFileSync(file, 'utf8');
    // The name stands in parentheses and may itself hold spaces or ')'.
    const close = stat.lastIndexOf(')');
    const name = stat.slice(stat.indexOf('(') + 1, close);
    const fields = stat.slice(close + 2).split(' ');
    return { ppid: Number(fields[1]), name, ticks: Number(fields[11]) + Number(fields[12]) };
  } catch {
    return null;
  }
}

// The entries of a /proc folder that are numbers (processes, threads).
function numbered(folder) {
  try {
    return readdirSync(folder).filter((entry) => /^\d+$/.test(entry));
  } catch {
    return [];
  }
}

// pid -> { ppid, name, ticks } for every process there is.
export function processes() {
  const table = new Map();
  for (const entry of numbered('/proc')) {
    const stat = readStat(`/proc/${entry}/stat`);
    if (stat) table.set(Number(entry), stat);
  }
  return table;
}

// tid -> { name, ticks } for every thread of process `pid`.
export function threads(pid) {
  const table = new Map();
  for (const entry of numbered(`/proc/${pid}/task`)) {
    const stat = readStat(`/proc/${pid}/task/${entry}/stat`);
    if (stat) table.set(Number(entry), { name: stat.name, ticks: stat.ticks });
  }
  return table;
}
