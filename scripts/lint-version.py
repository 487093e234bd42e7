"""Checks the version against its one source (scripts/test-lint.sh).

host/core/app_identity.hpp gives the version; the build takes it from there
for the program, the Windows resources and manifest, the Debian package and
the manual page. The files below are not built, so they carry it written
out: the newest entries of the changelog and of the metainfo's releases
(each release has its own entry, so these are history, not copies to make),
and package.json with its lock file, which npm reads as they are. Prints
each that differs and exits 1, or exits 0 when all agree.

Usage: lint-version.py   (from the checkout)
"""
import json
import re
import sys
import xml.etree.ElementTree as ElementTree


def identity_version():
    with open('host/core/app_identity.hpp', encoding='utf-8') as f:
        return re.search(r'std::string_view kVersion = "([^"]*)"', f.read()).group(1)


def changelog_version():
    with open('packaging/changelog', encoding='utf-8') as f:
        return re.match(r'kavio \(([^)]*)\)', f.readline()).group(1)


def metainfo_version():
    root = ElementTree.parse('packaging/io.github.kavio_app.kavio.metainfo.xml').getroot()
    return root.find('releases/release').get('version')


def npm_versions():
    with open('package.json', encoding='utf-8') as f:
        package = json.load(f)
    with open('package-lock.json', encoding='utf-8') as f:
        lock = json.load(f)
    return [('package.json', package['version']), ('package-lock.json', lock['version']),
            ('package-lock.json (its root package)', lock['packages']['']['version'])]


version = identity_version()
found = [('packaging/changelog (newest entry)', changelog_version()),
         ('the metainfo (newest release)', metainfo_version())] + npm_versions()
wrong = [(where, written) for where, written in found if written != version]
for where, written in wrong:
    print(f'{where} gives the version {written}; app_identity.hpp gives {version}')
sys.exit(1 if wrong else 0)
