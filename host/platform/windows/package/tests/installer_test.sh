#!/usr/bin/env bash
# The installer: its database read with msiinfo, then, in a fresh Wine prefix
# of its own, installed, replaced by a higher version built here, refused by
# the older one and removed.
#   installer_test.sh MSI WXS STAGE WORK
# WXS is the wixl source MSI was built from, STAGE the zip's folder (what must
# be installed), WORK a folder the test may empty. The name, publisher and
# version come from the build, in KAVIO_PRODUCT_NAME, KAVIO_APP_ID, KAVIO_VERSION.
set -euo pipefail
msi=$1 wxs=$2 stage=$3 work=$4
name=$KAVIO_PRODUCT_NAME publisher=$KAVIO_APP_ID version=$KAVIO_VERSION
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "FAIL: $*"; exit 1; }
rows() { msiinfo export "$msi" "$1" | tail -n +4 | tr -d '\r'; }

echo "--- the database"
summary=$(msiinfo suminfo "$msi")
word_count=$(sed -n 's/^Source: \([0-9]*\).*/\1/p' <<<"$summary")
# Bit 8 of the word count: the package installs without elevation.
(((word_count & 8) != 0)) || fail "the summary's word count $word_count does not say 'no elevation'"
grep -qx 'Template: x64;1033' <<<"$summary" || fail "not an x64 package: $(grep Template <<<"$summary")"
upgrade_code=$(rows Property | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')
[ -n "$upgrade_code" ] || fail "no UpgradeCode"
rows Property | grep -q '^ALLUSERS' && fail "ALLUSERS is set: not a per-user package"

# Each case: a table and a row it must hold, as a Perl regular expression over
# msiinfo's tab-separated export.
cases=(
  "Property|^ProductName\t$name$"
  "Property|^ProductVersion\t$version$"
  "Property|^Manufacturer\t$publisher$"
  "Property|^ARPPRODUCTICON\tkavio\.ico$"
  "Property|^ARPNOMODIFY\t1$"
  "Property|^ARPNOREPAIR\t1$"
  "Directory|^INSTALLFOLDER\tUserProgramsFolder\t$name$"
  "Directory|^UserProgramsFolder\tLocalAppDataFolder\tPrograms$"
  # In the user's Start menu, leading to the installed kavio.exe, with the icon.
  "Shortcut|^\w+\tProgramMenuFolder\t$name\t\w+\t\[#kavio\.exe\]\t.*\tkavio\.ico\t"
  # A newer KAVIO is only detected; an older one is found and removed.
  "Upgrade|^$upgrade_code\t$version\t\t\t2\t\tWIX_DOWNGRADE_DETECTED$"
  "Upgrade|^$upgrade_code\t\t$version\t\t[01]\t\tWIX_UPGRADE_DETECTED$"
  "LaunchCondition|^NOT WIX_DOWNGRADE_DETECTED\tUma versão mais nova do \[ProductName\] já está instalada\.$"
  "Registry|^\w+\t1\tSoftware\\\\$publisher\t"
)
for case in "${cases[@]}"; do
  table=${case%%|*} row=${case#*|}
  rows "$table" | grep -qP "$row" || fail "the $table table has no row matching $row"
done
# Every component is kept by a value under HKCU, the key a per-user component needs.
unkept=$(awk -F'\t' 'NR == FNR { if ($2 == 1) hkcu[$1] = 1; next } !($6 in hkcu) { print $1 }' \
  <(rows Registry) <(rows Component))
[ -z "$unkept" ] || fail "not kept by a value under HKCU: $unkept"

echo "--- a prefix of its own"
rm -rf "$work"
# A home of its own too: Wine links the prefix's Downloads and Documents to the home's.
mkdir -p "$work/prefix" "$work/home"
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A server of its own that outlives each command, so no helper process holds
# CTest's output; ended with the test.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wineserver -p
wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot could not make the prefix"
run() { wine "$@" </dev/null 2>/dev/null | tr -d '\r'; }
windows_path() { winepath -w "$1" 2>/dev/null; }
unix_path() { winepath -u "$1" 2>/dev/null; }
local_app_data=$(run cmd /c echo '%LOCALAPPDATA%')
profile=$(unix_path "$(run cmd /c echo '%USERPROFILE%')")
start_menu=$(unix_path "$(run cmd /c echo '%APPDATA%')")/Microsoft/Windows/"Start Menu"/Programs
install_folder="$local_app_data\\Programs\\$name"
installed=$(unix_path "$install_folder")
shortcut=$start_menu/$name.lnk
users=$WINEPREFIX/drive_c/users

msiexec() { run msiexec "$1" "$(windows_path "$2")" /qn >/dev/null; }
installed_versions() { run cscript //nologo "$(windows_path "$here/installed_versions.js")" "$upgrade_code"; }
# The prefix's Downloads, Documents and the like are links to the home.
user_files() { find "$users" "$HOME" -type f | sort; }
expect_installed() {
  local expected=$1
  [ "$(installed_versions)" = "$expected" ] || fail "installed: '$(installed_versions)', not only $expected"
  diff -r "$stage" "$installed" >/dev/null || fail "$installed does not hold exactly the zip's files"
  [ -f "$shortcut" ] || fail "no shortcut $shortcut"
  # The link's local base path, as Windows reads it, names the installed program.
  strings -a "$shortcut" | grep -qxF "$install_folder\\kavio.exe" || fail "$shortcut does not lead to kavio.exe"
  [ "$(run "$install_folder\\kavio.com" --version)" = "kavio $version" ] ||
    fail "the installed kavio.com does not answer 'kavio $version'"
}

# What the user keeps: the web view's data, a saved picture and a wallpaper.
user_data=$(unix_path "$local_app_data")/$publisher/EBWebView
wallpapers=$(unix_path "$(run cmd /c echo '%TEMP%')")/$publisher
mkdir -p "$user_data" "$profile/Downloads" "$wallpapers"
echo data >"$user_data/Local State"
echo png >"$profile/Downloads/kavio-1.png"
echo png >"$wallpapers/kavio-1.png"
user_files >"$work/before"

echo "--- install $version"
msiexec /i "$msi" || fail "msiexec /i could not install $msi"
expect_installed "$version"

# The same source at the next patch version: a new ProductCode, the same UpgradeCode.
IFS=. read -r major minor patch <<<"$version"
higher_version=$major.$minor.$((patch + 1))
higher=$work/kavio-$higher_version-x64.msi
(cd "$(dirname "$wxs")" && wixl --arch x64 -D Version="$higher_version" --output "$higher" "$wxs")
echo "--- upgrade to $higher_version"
msiexec /i "$higher" || fail "msiexec /i could not upgrade to $higher_version"
expect_installed "$higher_version"

echo "--- $version refused over $higher_version"
user_files >"$work/upgraded"
if msiexec /i "$msi"; then fail "$version was installed over $higher_version"; fi
expect_installed "$higher_version"
user_files | diff "$work/upgraded" - || fail "the refused install changed the user's files"

echo "--- remove"
msiexec /x "$higher" || fail "msiexec /x could not remove $higher_version"
[ -z "$(installed_versions)" ] || fail "still installed after removal: $(installed_versions)"
[ ! -e "$installed" ] || fail "$installed is left after removal"
user_files | diff "$work/before" - || fail "removal left files behind or took the user's"
if run reg query "HKCU\\Software\\$publisher" >/dev/null; then fail "HKCU\\Software\\$publisher is left"; fi
echo "installed, upgraded, refused and removed"
