#!/usr/bin/env python3
"""Groups a target's sources into unity batches and writes the batch sources.

Sources of one folder share batches, at most SIZE each; the sources left alone in their folders share
batches across the target's folders. Two sources that define the same file-local
name (in an unnamed namespace, static at file scope, a namespace-scope const, or a macro left
defined) never share a batch, where the names would collide or, worse, one file's overload would be
picked in the other's code. The names are read off the text, generously: a name seen where none is
defined only keeps two sources apart.

Usage: unity_batches.py SOURCE_ROOT SIZE OUT_DIR MANIFEST RESULT
  MANIFEST: one line per target, "TARGET<TAB>SOURCE;SOURCE;..." (absolute paths)
  RESULT:   one line per target, "TARGET<TAB>ENTRY;ENTRY;...": a batch source, or a source left alone
"""
import os
import re
import sys

UNNAMED_NAMESPACE = re.compile(r'^[ \t]*namespace\s*\{', re.M)
DEFINE = re.compile(r'^[ \t]*#[ \t]*define[ \t]+(\w+)', re.M)
UNDEF = re.compile(r'^[ \t]*#[ \t]*undef[ \t]+(\w+)', re.M)
# Declarations at file scope with internal linkage: static ones, and const ones outside any class.
FILE_SCOPE_INTERNAL = re.compile(r'^(?:static|constexpr|const)\b[^;{(=]*?(?<!:)\b(\w+)\s*(?:\(|=|\[|\{|;)', re.M)
TYPE_NAME = re.compile(r'\b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+(\w+)')
ALIAS = re.compile(r'\busing\s+(\w+)\s*=')
# A using-declaration: the same one in two sources is no clash, the name defined in another is.
USING = re.compile(r'\busing\s+(?:typename\s+)?([\w:]*::\w+)\s*;')
TYPEDEF = re.compile(r'\btypedef\b[^;]*?\b(\w+)\s*;')
# A function's name: an identifier before a parameter list that a body or a declaration's end follows.
FUNCTION = re.compile(r'(?:[\w>]\s+[*&]*\s*|[*&]\s*)(?<!:)\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?:noexcept\s*)?(?:->[^;{}]*)?[{;]')
VARIABLE = re.compile(r'\b(\w+)\s*(?:\[[^\]]*\]\s*)*(?:=|\{[^}]*\}\s*[,;])')
ENUM_BODY = re.compile(r'\benum\b(?!\s+(?:class|struct)\b)[^{;]*\{([^}]*)\}')
ENUMERATOR = re.compile(r'(\w+)\s*(?:=[^,]*)?(?:,|$)')
BASE_CLAUSE = re.compile(r'(\b(?:class|struct)\s+\w+)\s*(?:final\s*)?:[^{;]*')
# A macro's use (TEST_F(...) {...}, RGB(...)): its name is no definition.
MACRO_NAME = re.compile(r'^[A-Z0-9_]+$')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
STRING = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
NOT_NAMES = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'operator', 'const', 'constexpr', 'static',
             'inline', 'auto', 'void', 'int', 'unsigned', 'decltype', 'alignof', 'noexcept', 'template',
             'typename', 'new', 'delete', 'throw', 'catch', 'try', 'else', 'do', 'case', 'default'}


def block_end(text, start):
    """The index just past the brace that closes the block opened before START."""
    depth = 1
    index = start
    while depth and index < len(text):
        if text[index] == '{':
            depth += 1
        elif text[index] == '}':
            depth -= 1
        index += 1
    return index


def outermost(text):
    """TEXT with every braced block's contents removed, the braces kept."""
    kept = []
    depth = 0
    for character in text:
        if character == '}':
            depth -= 1
        if depth == 0:
            kept.append(character)
        if character == '{':
            depth += 1
    return ''.join(kept)


def local_names(path):
    with open(path, encoding='utf-8', errors='replace') as source:
        text = source.read()
    text = STRING.sub('""', COMMENT.sub(' ', text))
    names = set(DEFINE.findall(text)) - set(UNDEF.findall(text))
    file_scope = outermost(text)
    names.update(FILE_SCOPE_INTERNAL.findall(file_scope))
    # Free functions of the file's own (an overload of another file's would change its calls) and names
    # a using-declaration brings in.
    names.update(name for name in FUNCTION.findall(file_scope) if not MACRO_NAME.match(name))
    names.update('using ' + name for name in USING.findall(file_scope))
    for match in UNNAMED_NAMESPACE.finditer(text):
        body = text[match.end():block_end(text, match.end()) - 1]
        for enum_body in ENUM_BODY.findall(body):
            names.update(ENUMERATOR.findall(enum_body.strip()))
        top = BASE_CLAUSE.sub(r'\1', outermost(body))
        for pattern in (TYPE_NAME, ALIAS, TYPEDEF):
            names.update(pattern.findall(top))
        names.update('using ' + name for name in USING.findall(top))
        for pattern in (FUNCTION, VARIABLE):
            names.update(name for name in pattern.findall(top) if not MACRO_NAME.match(name))
    return names - NOT_NAMES


def clash(names, others):
    """True if a name of NAMES is defined or brought in differently among OTHERS."""
    for name in names:
        if name.startswith('using '):
            short = name.rpartition('::')[2]
            if short in others or any(other.startswith('using ') and other != name and
                                      other.rpartition('::')[2] == short for other in others):
                return True
        elif name in others or any(other.startswith('using ') and other.rpartition('::')[2] == name
                                   for other in others):
            return True
    return False


def batches_of(sources, size):
    """Each source in the first batch with room whose members define none of its names."""
    batches = []
    for source in sorted(sources):
        names = local_names(source)
        for batch in batches:
            if len(batch['members']) < size and not clash(names, batch['names']):
                batch['members'].append(source)
                batch['names'] |= names
                break
        else:
            batches.append({'members': [source], 'names': set(names)})
    return [batch['members'] for batch in batches]


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding='utf-8') as old:
            if old.read() == text:
                return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as new:
        new.write(text)


def write_batch(source_root, out_dir, target, name, index, members):
    """Writes the batch source of MEMBERS and returns its path."""
    text = '// Generated: a unity batch of the sources below.\n' + ''.join(
        '#include "%s"\n' % os.path.relpath(member, source_root).replace(os.sep, '/') for member in members)
    path = os.path.join(out_dir, target, '%s_%d.cpp' % (name, index))
    write_if_changed(path, text)
    return path


def main(source_root, size, out_dir, manifest, result):
    size = int(size)
    lines = []
    with open(manifest, encoding='utf-8') as entries:
        for line in entries:
            target, _, sources = line.rstrip('\n').partition('\t')
            folders = {}
            for source in filter(None, sources.split(';')):
                folders.setdefault(os.path.dirname(source), []).append(source)
            entries_out = []
            left = []
            for folder in sorted(folders):
                folder_name = os.path.relpath(folder, source_root).replace(os.sep, '_')
                for index, members in enumerate(batches_of(folders[folder], size)):
                    if len(members) == 1:
                        left.extend(members)
                    else:
                        entries_out.append(write_batch(source_root, out_dir, target, folder_name, index, members))
            # A source left alone in its folder (the only one, the one over, or one whose names clash with
            # every batch) costs a compile of its own, nearly a whole batch's: such sources share batches
            # across the target's folders. Only these batches change when a folder gains or loses one.
            for index, members in enumerate(batches_of(left, size)):
                if len(members) == 1:
                    entries_out.extend(members)
                else:
                    entries_out.append(write_batch(source_root, out_dir, target, '_left', index, members))
            lines.append(target + '\t' + ';'.join(entries_out) + '\n')
    write_if_changed(result, ''.join(lines))


if __name__ == '__main__':
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    main(*sys.argv[1:])
