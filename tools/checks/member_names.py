#!/usr/bin/env python3
"""Checks data member names in headers against CONTRIBUTING.md ("Member names").

    member_names.py FOLDER...      prints each fault as path:line and exits 1 when there is one

A private or protected member carries one underscore at one end: a leading one for a name the
design gives (spelling kept), a trailing one for ours (camelCase_). The engine names nothing after
the design, so its members are all ours. A public member (a plain struct's field, an event) carries
none at either end, and a constant (constexpr) is UPPER_CASE or kName.

This reads declarations, not a full C++ grammar: comments, strings and preprocessor lines are
blanked, braces are followed to find class bodies, and function bodies are skipped whole.
"""
import os
import re
import sys

# Names the design spells without an underscore, so they pass as they are.
DESIGN_NAMES = {
    'SettingButton::state',  # the prefabs' field "state"
    'RefillPopup::CrTimeCount',
    'AppOpenAdManager::AndroidUnitID',
    'Mathf::Deg2Rad', 'Mathf::Rad2Deg', 'Mathf::Epsilon',
}
# Folders whose members are all ours.
OURS_ONLY = ('engine',)

OURS = re.compile(r'[a-z][A-Za-z0-9]*_')
DESIGN = re.compile(r'_[A-Za-z][A-Za-z0-9_]*[A-Za-z0-9]')
CONSTANT = re.compile(r'[A-Z][A-Z0-9_]*|k[A-Z][A-Za-z0-9]*')


def blank(text):
    """The text with comments, literals and preprocessor lines emptied, line breaks kept."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
            continue
        raw = re.match(r'R"([^()\\ ]{0,16})\(', text[i:i + 20]) if c == 'R' else None
        if raw:
            j = text.find(')' + raw.group(1) + '"', i)
            j = n if j < 0 else j + len(raw.group(1)) + 2
            out.append('""' + '\n' * text.count('\n', i, j))
            i = j
            continue
        if c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
            continue
        if c == '#' and line_start:
            j = i
            while True:
                k = text.find('\n', j)
                if k < 0:
                    k = n
                    break
                if text[k - 1] != '\\':
                    break
                j = k + 1
            out.append('\n' * text.count('\n', i, k))
            i = k
            continue
        if c == '\n':
            line_start = True
        elif not c.isspace():
            line_start = False
        out.append(c)
        i += 1
    return ''.join(out)


def drop_templates(s):
    while True:
        t = re.sub(r'<[^<>;{}]*>', '', s)
        if t == s:
            return s
        s = t


def top_level_split(s, sep):
    parts, depth, cur = [], 0, ''
    for ch in s:
        depth += ch in '([{'
        depth -= ch in ')]}'
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ''
        else:
            cur += ch
    return parts + [cur]


CLASS_HEAD = re.compile(r'(?:^|[\s>;])(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?'
                        r'(\w+)?[^;(]*$', re.S)
NOT_MEMBER = re.compile(r'\s*(using|typedef|friend|static_assert|template|enum|namespace)\b')


def members(text):
    """Yields (line, class name, access, member name, is constant) for each data member."""
    s = blank(text)
    n = len(s)
    stack = [('namespace', None, None)]  # (kind, access, class name)
    buf, i = [], 0

    def skip_block(j):
        depth = 0
        while j < n:
            depth += s[j] == '{'
            depth -= s[j] == '}'
            j += 1
            if depth == 0:
                return j
        return n

    parens = 0  # braces inside parentheses (a lambda argument) open no block
    while i < n:
        c, top = s[i], stack[-1]
        if c in '()' or parens:
            parens += (c == '(') - (c == ')')
            buf.append(c)
            i += 1
            continue
        if c == '{':
            head = ''.join(buf)
            plain = drop_templates(head)
            if re.search(r'\benum\b', head) and '(' not in head and '=' not in head:
                i, buf = skip_block(i), []  # enumerators are not members
                continue
            if re.search(r'\bnamespace\b', head) or re.search(r'\bextern\s*""\s*$', head):
                stack.append(('namespace', None, None))
                i, buf = i + 1, []
                continue
            m = CLASS_HEAD.search(plain)
            if m and '(' not in plain[m.end(1):]:
                kind = m.group(1)
                stack.append((kind, 'private' if kind == 'class' else 'public', m.group(2)))
                i, buf = i + 1, []
                continue
            declarator = plain.split('=')[0]
            if top[0] != 'namespace' and head.strip() and '(' not in declarator and 'operator' not in declarator:
                i = skip_block(i)  # a member's brace initialiser, or a lambda after its '='
                buf.append('{}')
                continue
            i, buf = skip_block(i), []  # a function body
            continue
        if c == '}':
            if len(stack) > 1:
                stack.pop()
            i, buf = i + 1, []
            continue
        if c == ':' and top[0] != 'namespace' and not s.startswith('::', i) and s[i - 1] != ':':
            label = re.fullmatch(r'\s*(public|private|protected)\s*', ''.join(buf))
            if label:
                stack[-1] = (top[0], label.group(1), top[2])
                i, buf = i + 1, []
                continue
        if c == ';':
            statement = ''.join(buf)
            line = s.count('\n', 0, i) + 1
            i, buf = i + 1, []
            if top[0] != 'namespace':
                for name, constant in declared_names(statement):
                    yield line, top[2], top[1], name, constant
            continue
        buf.append(c)
        i += 1


def declared_names(statement):
    statement = re.sub(r'\[\[.*?\]\]', '', statement).strip()
    if not statement or NOT_MEMBER.match(statement):
        return
    if re.fullmatch(r'(class|struct|union)\s+\w+', statement):  # a forward declaration
        return
    plain = drop_templates(statement)
    declarator = re.split(r'[={]', plain, maxsplit=1)[0]
    if '(' in declarator or 'operator' in declarator:
        return  # a function
    words = re.findall(r'\w+', declarator)
    # A static const set by a call at start-up (a registration) is a member like any other.
    constant = 'constexpr' in words
    for k, part in enumerate(top_level_split(plain, ',')):
        part = re.split(r'[={]', part, maxsplit=1)[0]
        part = re.sub(r'\[[^\]]*\]', '', part)
        part = re.sub(r':\s*\d+\s*$', '', part)  # a bit-field's width
        m = re.search(r'([A-Za-z_]\w*)\s*$', part)
        if m and (k > 0 or len(re.findall(r'[A-Za-z_]\w*', part)) > 1):
            yield m.group(1), constant


def fault(folder, cls, access, name, constant):
    if f'{cls}::{name}' in DESIGN_NAMES:
        return None
    if constant:
        return None if CONSTANT.fullmatch(name) else 'a constant is UPPER_CASE or kName'
    if access == 'public':
        return 'a public member has no leading or trailing underscore' if name[0] == '_' or name[-1] == '_' else None
    ours_only = os.path.basename(os.path.normpath(folder)) in OURS_ONLY
    if OURS.fullmatch(name) or (DESIGN.fullmatch(name) and '__' not in name and not ours_only):
        return None
    if ours_only:
        return f'a {access} member ends in one underscore (camelCase_)'
    return f'a {access} member is camelCase_ (ours) or _name (the design\'s)'


def main(folders):
    faults = 0
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(folder):
            dirnames.sort()
            for filename in sorted(filenames):
                if not filename.endswith('.h'):
                    continue
                path = os.path.join(dirpath, filename)
                with open(path, encoding='utf-8') as f:
                    text = f.read()
                for line, cls, access, name, constant in members(text):
                    why = fault(folder, cls, access, name, constant)
                    if why:
                        faults += 1
                        print(f'{path}:{line}: {cls}::{name}: {why}')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
