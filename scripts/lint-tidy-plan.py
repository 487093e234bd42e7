"""Plans the lint layer's clang-tidy run (scripts/test-lint.sh).

Writes build-lint/tidy/compile_commands.json: the Linux build's entries for
the checked files, the Windows build's (build-windows/, its mingw-w64 g++
command read by clang for that target, with g++'s own C++ headers), and the
fuzz target's and the C++ benchmark's, which their own scripts build
(fuzz/run.sh, bench/decode_bench.sh), with those scripts' flags. Prints "file key" for each file still to check: a file whose key has
passed before (build-lint/tidy/passed/KEY) is left out. The key covers the
clang-tidy version, .clang-tidy, the compile command, the file and every
checked header, so any change to them checks the file again.

Usage: lint-tidy-plan.py BENCH_CFLAGS FILE...   (files relative to the checkout)
"""
import functools
import hashlib
import json
import os
import shlex
import subprocess
import sys

root = os.getcwd()
bench_flags, checked = sys.argv[1], sorted(sys.argv[2:])
own_commands = {
    'fuzz/': 'clang++ -std=c++20 -Ihost',
    'bench/': 'g++ -std=c++20 -DNDEBUG -Ihost ' + bench_flags,
}

wanted = {os.path.join(root, f) for f in checked}


def entries_of(database):
    return [e for e in json.load(open(database)) if os.path.join(e['directory'], e['file']) in wanted]


@functools.cache
def include_folder_of(compiler):
    return subprocess.run([compiler, '-print-file-name=include'], capture_output=True, text=True,
                          check=True).stdout.strip()


def as_clang_for_windows(entry):
    # clang finds mingw-w64's C headers for the target by itself, not the
    # C++ headers of Debian's cross g++: those are named after g++'s own.
    compiler, rest = entry['command'].split(' ', 1)
    cxx = f'{include_folder_of(compiler)}/c++'
    headers = f'-isystem {cxx} -isystem {cxx}/x86_64-w64-mingw32 -isystem {cxx}/backward'
    return dict(entry, command=f'clang++ --target=x86_64-w64-mingw32 {headers} {rest}')


entries = entries_of('build-lint/compile_commands.json')
entries += [as_clang_for_windows(e) for e in entries_of('build-windows/compile_commands.json')
            if '/host/platform/windows/' in e['file']]
built = {os.path.join(e['directory'], e['file']) for e in entries}
for rel in checked:
    for folder, command in own_commands.items():
        path = os.path.join(root, rel)
        if rel.startswith(folder) and rel.endswith('.cpp') and path not in built:
            entries.append({'directory': root, 'file': path, 'command': f'{command} -c {shlex.quote(path)}'})
os.makedirs('build-lint/tidy/passed', exist_ok=True)
with open('build-lint/tidy/compile_commands.json', 'w') as out:
    json.dump(entries, out, indent=1)

common = hashlib.sha256()
common.update(subprocess.run(['clang-tidy', '--version'], capture_output=True, check=True).stdout)
for path in ['.clang-tidy'] + [f for f in checked if not f.endswith('.cpp')]:
    common.update(path.encode() + b'\0' + open(path, 'rb').read() + b'\0')

left = 0
for entry in entries:
    key = common.copy()
    key.update(entry.get('command', ' '.join(entry.get('arguments', []))).encode() + b'\0')
    key.update(open(entry['file'], 'rb').read())
    digest = key.hexdigest()
    if os.path.exists(f'build-lint/tidy/passed/{digest}'):
        continue
    left += 1
    print(entry['file'], digest)
print(f'{len(entries)} files, {len(entries) - left} unchanged since they passed', file=sys.stderr)
