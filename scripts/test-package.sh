#!/usr/bin/env bash
# The Debian package: built from a Release tree in build-package/, its contents
# and desktop metadata checked, installed with apt, started and closed under
# Xvfb, then removed. Runs as root and leaves the system as it found it: the
# package is removed again even when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=io.github.kavio_app.kavio
build="build-package"
# The version as the build reads it, from the program's identity.
version=$(sed -n 's/.*std::string_view kVersion = "\(.*\)";.*/\1/p' host/core/app_identity.hpp)
deb=$PWD/$build/kavio_${version}_amd64.deb

fail() { echo "FAIL: $*"; exit 1; }
is_installed() { dpkg-query -W -f='${Status}' kavio 2>/dev/null | grep -q 'install ok installed'; }

[ "$(id -u)" -eq 0 ] || fail "installing the package needs root"
# Someone's own installation is not ours to replace and then remove.
is_installed && fail "kavio is already installed; remove it before running this test"

stage=$(mktemp -d)
installed_by_us=false
cleanup() {
  if $installed_by_us && is_installed; then
    echo "removing the package after a failed step"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kavio >/dev/null || true
  fi
  rm -rf "$stage"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "--- build"
# Packing installs without first building every target: only the program
# (and the test's window tool) is built here, not the test suites.
cmake -S . -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target kavio kavio_x11_window -j2 >/dev/null
rm -f "$deb"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

echo "--- contents"
dpkg-deb -x "$deb" "$stage"
expected=(usr/bin/kavio "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
          usr/share/icons/hicolor/scalable/apps/kavio.svg usr/share/doc/kavio/copyright
          usr/share/doc/kavio/changelog.gz usr/share/man/man1/kavio.1.gz
          usr/share/bash-completion/completions/kavio usr/share/zsh/vendor-completions/_kavio
          usr/share/fish/vendor_completions.d/kavio.fish)
sizes=(16 24 32 48 64 256)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/kavio.png"); done
for file in "${expected[@]}"; do [ -f "$stage/$file" ] || fail "the package lacks /$file"; done
for size in "${sizes[@]}"; do
  png=$stage/usr/share/icons/hicolor/${size}x${size}/apps/kavio.png
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then fail "the ${size}x${size} icon is ${width}x${height}"; fi
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libwebkit2gtk-4.1-0* && $depends == *libgtk-3-0* ]] ||
  fail "runtime dependencies were not read off the executable: Depends: $depends"
echo "Depends: $depends"

echo "--- lintian"
# Debian's own checks: any error or warning fails the layer; info tags are shown only.
command -v lintian >/dev/null || fail "lintian is not installed (bash scripts/deps.sh)"
lintian --fail-on error,warning --display-info "$deb" || fail "lintian reports errors or warnings"

echo "--- desktop entry and metainfo"
desktop-file-validate "$stage/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/$app_id.metainfo.xml"
# The tree check also confirms that the metainfo's launchable names the desktop entry shipped beside it.
appstreamcli validate-tree --no-net "$stage"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$stage/usr/share/applications/$app_id.desktop")

echo "--- install"
installed_by_us=true
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
is_installed || fail "apt-get did not install kavio"
[ -x /usr/bin/kavio ] || fail "/usr/bin/kavio is missing after installing"

echo "--- completion where each shell looks"
# Each shell finds kavio's completion by itself, from where the package put it.
bash --norc -c 'source /usr/share/bash-completion/bash_completion && _completion_loader kavio; complete -p kavio' |
  grep -q -- '-F _kavio kavio$' || fail "bash-completion does not load kavio's completion"
zsh -f -c 'autoload -U compinit && compinit -u -D && print -r -- $_comps[kavio]' | grep -qx _kavio ||
  fail "zsh's compinit does not find _kavio"
# fish without a configuration reads no completions at all: a home of its own instead.
HOME=$stage XDG_CONFIG_HOME=$stage/.config fish -c "complete -C 'kavio --se'" | grep -q -- '^--set' ||
  fail "fish does not complete kavio"

echo "--- start and close"
bash scripts/with-display.sh bash packaging/tools/open-and-close.sh /usr/bin/kavio \
  "$build/packaging/kavio_x11_window" "$wm_class"

echo "--- remove"
mapfile -t owned < <(dpkg-query -L kavio)
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kavio >/dev/null
installed_by_us=false
is_installed && fail "kavio is still installed after apt-get remove"
for path in "${owned[@]}"; do
  [ -d "$path" ] && continue  # shared folders such as /usr/share stay
  [ ! -e "$path" ] || fail "$path is left after removing the package"
done
echo "removed; no file of the package is left"
