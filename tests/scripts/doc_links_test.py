#!/usr/bin/env python3
"""Every relative link of the user's pages (README.md, docs/*.md and
bench/README.md) names a file or folder that exists, and a link with an
anchor (#...) names a heading of the page it leads to, by the anchor that a
Markdown viewer makes of it (lower case, punctuation dropped, blanks made
hyphens, -1, -2 ... after a repeated heading).  Links in code are not links.
usage: doc_links_test.py [REPOSITORY-ROOT]"""
import os
import re
import sys

root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), '..', '..'))


def pages():
    names = ['README.md', os.path.join('bench', 'README.md')]
    docs = os.path.join(root, 'docs')
    if os.path.isdir(docs):
        names += sorted(os.path.join('docs', n) for n in os.listdir(docs) if n.endswith('.md'))
    return [n for n in names if os.path.isfile(os.path.join(root, n))]


def prose(text):
    """The page without fenced code blocks and code spans."""
    out, fenced = [], False
    for line in text.split('\n'):
        if re.match(r'^ {0,3}(```|~~~)', line):
            fenced = not fenced
            out.append('')
            continue
        out.append('' if fenced or line.startswith('    ') else line)
    return re.sub(r'(`+)(?:(?!\1).)+?\1', '', '\n'.join(out), flags=re.S)


def anchors(path):
    """The anchors of the headings of a page (outside fenced code)."""
    text = open(path, encoding='utf-8').read()
    seen, found, fenced = {}, set(), False
    for line in text.split('\n'):
        if re.match(r'^ {0,3}(```|~~~)', line):
            fenced = not fenced
            continue
        m = None if fenced else re.match(r'^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$', line)
        if not m:
            continue
        slug = re.sub(r'[^\w\- ]', '', m.group(1).lower().replace('`', '')).replace(' ', '-')
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        found.add(slug if n == 0 else f'{slug}-{n}')
    return found


link = re.compile(r'!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+"[^"]*")?\s*\)|^\s*\[[^\]]+\]:\s*(\S+)', re.M)
bad = []
checked = 0
for page in pages():
    path = os.path.join(root, page)
    for m in link.finditer(prose(open(path, encoding='utf-8').read())):
        target = m.group(1) or m.group(2)
        if re.match(r'^[a-zA-Z][a-zA-Z0-9+.-]*:', target):
            continue  # a URL, not a file of the repository
        checked += 1
        name, _, anchor = target.partition('#')
        dest = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
        if not os.path.exists(dest):
            bad.append(f'{page}: link to {target}: {os.path.relpath(dest, root)} does not exist')
            continue
        if anchor and (not dest.endswith('.md') or anchor not in anchors(dest)):
            bad.append(f'{page}: link to {target}: no heading of {os.path.relpath(dest, root)} '
                       f'has the anchor #{anchor}')
for line in bad:
    print(line)
print(f'{checked} relative links in {len(pages())} pages, {len(bad)} broken')
sys.exit(1 if bad else 0)
