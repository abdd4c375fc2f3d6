#!/usr/bin/env python3
"""Cuts the game's font down to what the site needs, so the page downloads a fraction of it.

Kept: printable ASCII and Latin-1 with Latin Extended-A, general and CJK punctuation, full-width
forms, every character of GB2312 (the common simplified Chinese set), and every non-ASCII
character found in the given source folders (the game's own texts).

    subset_font.py FONT OUTPUT SOURCE_DIR...
"""
import os
import sys

from fontTools import subset

TEXT_SUFFIXES = {'.cpp', '.h', '.json', '.txt', '.md'}


def wanted_characters(source_dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0xA0, 0x180)}
    chars |= {chr(c) for c in range(0x2000, 0x2070)}
    chars |= {chr(c) for c in range(0x3000, 0x3040)}
    chars |= {chr(c) for c in range(0xFF00, 0xFFF0)}
    for hi in range(0xA1, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes([hi, lo]).decode('gb2312'))
            except UnicodeDecodeError:
                pass
    for top in source_dirs:
        for folder, _, files in os.walk(top):
            for name in files:
                if os.path.splitext(name)[1] not in TEXT_SUFFIXES:
                    continue
                try:
                    with open(os.path.join(folder, name), encoding='utf-8') as f:
                        chars |= {c for c in f.read() if ord(c) > 0x7F}
                except (UnicodeDecodeError, OSError):
                    continue
    return chars


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    font, output, sources = argv[0], argv[1], argv[2:]
    options = subset.Options()
    options.font_number = 0  # the collection's proportional face, the one the game opens
    options.layout_features = ['*']
    options.hinting = False
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=''.join(sorted(wanted_characters(sources))))
    subsetter.subset(loaded)
    tmp = output + '.tmp'
    subset.save_font(loaded, tmp, options)
    os.replace(tmp, output)
    print(f'subset_font: {os.path.getsize(font)} -> {os.path.getsize(output)} bytes')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
