#!/usr/bin/env bash
# Lint: ESLint over the JavaScript, and over the C++ clang-format (the layout
# in .clang-format, checked, never rewritten) and clang-tidy (the checks in
# .clang-tidy, every finding an error). `clang-format -i FILE...` fixes a
# file's layout. And the version written out where the build cannot make it
# agrees with app_identity.hpp's (scripts/lint-version.py).
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders whose files the lint checks. The one place that says so: the
# C++ list feeds clang-format and clang-tidy alike.
js_folders=(web bench tests host)
cpp_folders=(host fuzz bench packaging)

failed=0

echo "--- eslint"
node_modules/.bin/eslint "${js_folders[@]}" || failed=1

echo "--- version"
python3 scripts/lint-version.py || failed=1

pathspecs=()
for folder in "${cpp_folders[@]}"; do pathspecs+=("$folder/*.cpp" "$folder/*.hpp" "$folder/*.h"); done
mapfile -t cpp_files < <(git ls-files --cached --others --exclude-standard -- "${pathspecs[@]}")

echo "--- clang-format (${#cpp_files[@]} files)"
clang-format --dry-run --Werror "${cpp_files[@]}" || failed=1

# clang-tidy reads how each file is compiled from the builds'
# compile_commands.json: build-lint/ (Linux) is only configured (seconds),
# never built, as the lint needs no generated sources; the Windows files are
# read as the Windows build compiles them, so build-windows/ is configured
# as its test layer does. A file that passed and has not changed since (nor
# any header, .clang-tidy or the tool) is not checked again; a fresh
# checkout checks all of them (about 8 minutes of CPU).
cmake -S . -B build-lint -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVIO_TESTS=ON >/dev/null
bash scripts/configure-windows.sh >/dev/null
echo "--- clang-tidy (2 at a time)"
plan=$(python3 scripts/lint-tidy-plan.py "$(pkg-config --cflags gio-unix-2.0 gtk+-3.0)" "${cpp_files[@]}")
# Its findings go to standard output; of standard error, only the counts of
# warnings clang found (and the check filter dropped) are left out.
# shellcheck disable=SC2016 # $0 and $1 are the inner shell's
if [ -n "$plan" ] && ! xargs -L1 -P2 sh -c \
  'clang-tidy -p build-lint/tidy --quiet --warnings-as-errors="*" "$0" && touch "build-lint/tidy/passed/$1"' \
  <<<"$plan" 2>build-lint/tidy/stderr.txt; then
  failed=1
fi
grep -Ev '^[0-9]+ warnings?( and [0-9]+ errors?)? generated\.$' build-lint/tidy/stderr.txt >&2 || true

exit $failed
