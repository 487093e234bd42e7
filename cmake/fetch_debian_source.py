#!/usr/bin/env python3
"""Fetches and unpacks one Debian source package with apt-get source.

    fetch_debian_source.py PACKAGE[=VERSION] DEST

apt reads a sources list of its own in DEST/apt (deb-src lines for the
machine's Debian release, on the mirrors the system already uses) and keeps
its lists and cache there too: the system's apt configuration stays as it is.
The unpacked source lands in DEST/source.
"""
import glob
import pathlib
import re
import shutil
import subprocess
import sys

APT_ETC = pathlib.Path("/etc/apt")


def release_codename():
    for line in pathlib.Path("/etc/os-release").read_text().splitlines():
        key, _, value = line.partition("=")
        if key == "VERSION_CODENAME":
            return value.strip('"')
    sys.exit("fetch_debian_source: /etc/os-release names no release codename")


def one_line_entries(text):
    """(uri, suite, components, options) of the 'deb' lines of a .list file."""
    for line in text.splitlines():
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line.split("#")[0])
        if m:
            options = (m.group(1) or "").strip("[] \t")
            signed_by = re.search(r"signed-by=(\S+)", options)
            yield m.group(2), m.group(3), m.group(4).split(), signed_by and signed_by.group(1)


def deb822_entries(text):
    """The same from the stanzas of a .sources file."""
    for stanza in re.split(r"\n\s*\n", text):
        fields = {}
        for line in stanza.splitlines():
            if line.startswith("#") or ":" not in line or line[0].isspace():
                continue
            key, _, value = line.partition(":")
            fields[key.strip().lower()] = value.split()
        if "deb" not in fields.get("types", []) or fields.get("enabled", ["yes"])[0] == "no":
            continue
        signed_by = fields.get("signed-by", [None])[0]
        for uri in fields.get("uris", []):
            for suite in fields.get("suites", []):
                yield uri, suite, fields.get("components", []), signed_by


def system_entries():
    lists = [APT_ETC / "sources.list", *sorted(APT_ETC.glob("sources.list.d/*.list"))]
    for path in lists:
        if path.is_file():
            yield from one_line_entries(path.read_text())
    for path in sorted(APT_ETC.glob("sources.list.d/*.sources")):
        yield from deb822_entries(path.read_text())


def source_stanzas(codename):
    """deb-src stanzas for the suites of this release (bookworm, bookworm-updates, ...)."""
    stanzas = []
    for uri, suite, components, signed_by in system_entries():
        if suite != codename and not suite.startswith(codename + "-"):
            continue
        stanza = f"Types: deb-src\nURIs: {uri}\nSuites: {suite}\nComponents: {' '.join(components)}\n"
        if signed_by:
            stanza += f"Signed-By: {signed_by}\n"
        if stanza not in stanzas:
            stanzas.append(stanza)
    return stanzas


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: fetch_debian_source.py PACKAGE[=VERSION] DEST")
    package, dest = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    codename = release_codename()
    stanzas = source_stanzas(codename)
    if not stanzas:
        sys.exit(f"fetch_debian_source: no apt source of Debian {codename} in {APT_ETC}")

    apt = dest / "apt"
    source = dest / "source"
    shutil.rmtree(dest, ignore_errors=True)
    for folder in (apt / "parts", apt / "lists" / "partial", apt / "cache" / "archives" / "partial", source):
        folder.mkdir(parents=True)
    (apt / "sources.sources").write_text("\n".join(stanzas))
    options = [
        "-o", f"Dir::Etc::SourceList={apt / 'sources.sources'}",
        "-o", f"Dir::Etc::SourceParts={apt / 'parts'}",
        "-o", f"Dir::State::Lists={apt / 'lists'}",
        "-o", f"Dir::Cache={apt / 'cache'}",
        # The files are root's own, in a folder apt's download user may not enter.
        "-o", "APT::Sandbox::User=root",
        "-qq",
    ]
    subprocess.run(["apt-get", *options, "update"], check=True)
    subprocess.run(["apt-get", *options, "source", "--only-source", package], cwd=source, check=True)


if __name__ == "__main__":
    main()
