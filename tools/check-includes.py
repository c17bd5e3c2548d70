#!/usr/bin/env python3
"""Checks every #include of the project against docs/architecture.md.

Usage: check-includes.py [SOURCE_ROOT]

A project header must be named by its path from the source root, in double quotes; a folder may
include only what its layer allows, or a header the page lists for it as an upward include. Each
offence is printed with its file, line and text; the exit code is 1 when there is any.
"""
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.inl', '.inc', '.c', '.cpp', '.rc')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
HEADER = re.compile(r'`([^`]+\.h)`')


def read_layers(page):
    """The layer lines (folder -> folders it names) and the upward headers (folder -> headers)."""
    with open(page, encoding='utf-8') as source:
        text = source.read()
    block = re.search(r'```layers\n(.*?)```', text, re.S)
    if not block:
        sys.exit(f'{page}: no layers block')
    layers = {}
    for line in block.group(1).splitlines():
        folder, _, below = line.partition(':')
        layers[folder.strip()] = below.split()
    upward = {}
    for row in re.findall(r'^\| `([^`]+)` \|(.*?)\|', text, re.M):
        upward.setdefault(row[0], set()).update(HEADER.findall(row[1]))
    return layers, upward


def reachable(layers):
    """Each folder with every folder it may include, itself included; None where it may include all."""
    allowed = {}

    def walk(folder, seen):
        for below in layers.get(folder, []):
            if below == '*':
                return None
            if below not in seen:
                seen.add(below)
                if walk(below, seen) is None:
                    return None
        return seen

    for folder in layers:
        allowed[folder] = walk(folder, {folder})
    return allowed


def layer_of(path, layers):
    best = None
    for folder in layers:
        if (path == folder or path.startswith(folder + '/')) and (best is None or len(folder) > len(best)):
            best = folder
    return best


def check(root):
    layers, upward = read_layers(os.path.join(root, 'docs', 'architecture.md'))
    allowed = reachable(layers)
    files = subprocess.run(['git', 'ls-files', '--cached', '--others', '--exclude-standard'], cwd=root,
                           capture_output=True, text=True, check=True).stdout.split()
    tree = set(files)
    by_name = {}
    for f in tree:
        by_name.setdefault(os.path.basename(f), []).append(f)
    faults = []
    for f in sorted(files):
        if not f.endswith(SOURCE_SUFFIXES) or not os.path.exists(os.path.join(root, f)):
            continue
        layer = layer_of(f, layers)
        with open(os.path.join(root, f), encoding='utf-8', errors='replace') as source:
            lines = source.read().splitlines()
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, name = match.groups()
            where = f'{f}:{number}: '
            if name in tree:
                if bracket != '"':
                    faults.append(f'{where}a project header goes in double quotes\n    {line.strip()}')
                target = name
            else:
                relative = os.path.normpath(os.path.join(os.path.dirname(f), name))
                if relative in tree or any(c.endswith('/' + name) for c in by_name.get(os.path.basename(name), [])):
                    faults.append(f'{where}name the header by its path from the source root\n    {line.strip()}')
                continue
            if layer is None:
                faults.append(f'{where}{os.path.dirname(f) or f} has no layer in docs/architecture.md\n'
                              f'    {line.strip()}')
                continue
            may = allowed[layer]
            target_layer = layer_of(target, layers)
            if may is None or target_layer in may or target in upward.get(layer, ()):
                continue
            faults.append(f'{where}{layer} may not include {target_layer or target}\n    {line.strip()}')
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) against docs/architecture.md')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
