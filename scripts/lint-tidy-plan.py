"""Plans the lint layer's clang-tidy run (scripts/test-lint.sh).

Writes build-lint/tidy/compile_commands.json: the Linux build's entries for
the checked files, and the fuzz target's and the C++ benchmark's, which their
own scripts build (fuzz/run.sh, bench/decode_bench.sh), with those scripts'
flags. Prints "file key" for each file still to check: a file whose key has
passed before (build-lint/tidy/passed/KEY) is left out. The key covers the
clang-tidy version, .clang-tidy, the compile command, the file and every
checked header, so any change to them checks the file again.

Usage: lint-tidy-plan.py BENCH_CFLAGS FILE...   (files relative to the checkout)
"""
import hashlib
import json
import os
import shlex
import subprocess
import sys

root = os.getcwd()
bench_flags, checked = sys.argv[1], sorted(sys.argv[2:])
own_commands = {
    'fuzz/': 'clang++ -std=c++20 -Ihost/core -Ihost/commands',
    'bench/': 'g++ -std=c++20 -DNDEBUG -Ihost/core -Ihost/commands -Ihost/platform/linux ' + bench_flags,
}

wanted = {os.path.join(root, f) for f in checked}
entries = [e for e in json.load(open('build-lint/compile_commands.json'))
           if os.path.join(e['directory'], e['file']) in wanted]
for rel in checked:
    for folder, command in own_commands.items():
        if rel.startswith(folder) and rel.endswith('.cpp'):
            path = os.path.join(root, rel)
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
