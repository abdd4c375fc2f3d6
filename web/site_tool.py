#!/usr/bin/env python3
"""Lays out the browser site around the game's code.

stage: before the link. The data folder preloaded with the code (tangram.data) gets what the
first screens need: settings, texts, sprites, the cut font and the sounds as Ogg Vorbis
(oggenc, Debian's vorbis-tools; a third of a WAV's size at a quality no phone speaker tells
apart). The streaming assets (content bundles and area files) go beside the page in content/,
listed in content.json, for the page to fetch once the game runs; the application icons go to
icons/.

    site_tool.py stage --data DIR --overlay DIR --font FILE --core DIR --site DIR

finish: after the link. Writes the site's version (a digest of its files) into the service
worker and the list of files it keeps for offline play, and puts a gzip copy beside every file
that compresses, so a static host can serve the compressed bytes as they are.

    site_tool.py finish --site DIR
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

CONTENT = 'content'
ICONS = 'icons'
# Files of the site that compress (the rest are already compressed: PNG, Ogg, zip bundles).
COMPRESSIBLE = {'.html', '.js', '.wasm', '.data', '.json', '.webmanifest', '.css', '.svg',
                '.txt'}
# Sounds at this Vorbis quality (0..10): about 100 kbit/s for the music, far less for clicks.
OGG_QUALITY = '3'


def copy_tree(src, dst, skip=()):
    for top, dirs, files in os.walk(src):
        rel = os.path.relpath(top, src)
        if rel.split(os.sep)[0] in skip:
            dirs[:] = []
            continue
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for name in files:
            shutil.copy2(os.path.join(top, name), os.path.join(dst, rel, name))


def encode_sounds(folder):
    sounds = os.path.join(folder, 'Sounds')
    if not os.path.isdir(sounds):
        return
    for name in sorted(os.listdir(sounds)):
        if not name.endswith('.wav'):
            continue
        wav = os.path.join(sounds, name)
        ogg = wav[:-4] + '.ogg'
        subprocess.run(['oggenc', '--quiet', '-q', OGG_QUALITY, '-o', ogg, wav], check=True)
        os.remove(wav)


def stage(args):
    core = args.core
    shutil.rmtree(core, ignore_errors=True)
    # The repository's hand-written data wins over the desktop data folder's copy.
    copy_tree(args.data, core, skip={'StreamingAssets', 'Icons'})
    copy_tree(args.overlay, core, skip={'StreamingAssets', 'Icons'})
    os.makedirs(os.path.join(core, 'Fonts'), exist_ok=True)
    shutil.copy2(args.font, os.path.join(core, 'Fonts', os.path.basename(args.font)))
    encode_sounds(core)

    site = args.site
    os.makedirs(site, exist_ok=True)
    content = os.path.join(site, CONTENT)
    shutil.rmtree(content, ignore_errors=True)
    copy_tree(os.path.join(args.data, 'StreamingAssets'), content)
    files = []
    for top, _, names in os.walk(content):
        for name in sorted(names):
            path = os.path.join(top, name)
            files.append({'path': os.path.relpath(path, content).replace(os.sep, '/'),
                          'size': os.path.getsize(path)})
    files.sort(key=lambda f: f['path'])
    with open(os.path.join(site, 'content.json'), 'w') as f:
        json.dump({'files': files}, f, indent=1)
        f.write('\n')

    icons = os.path.join(site, ICONS)
    shutil.rmtree(icons, ignore_errors=True)
    if os.path.isdir(os.path.join(args.data, 'Icons')):
        copy_tree(os.path.join(args.data, 'Icons'), icons)
    return 0


def site_files(site):
    out = []
    for top, _, names in os.walk(site):
        for name in names:
            if name.endswith('.gz'):
                continue
            rel = os.path.relpath(os.path.join(top, name), site).replace(os.sep, '/')
            out.append(rel)
    return sorted(out)


def finish(args):
    site = args.site
    worker = os.path.join(site, 'sw.js')
    files = [f for f in site_files(site) if f not in ('sw.js', 'version.txt')]
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode())
        with open(os.path.join(site, rel), 'rb') as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:12]
    # What the worker keeps: the page at its folder's address too, every file but the
    # worker itself.
    keep = ['./'] + files
    with open(worker) as f:
        text = f.read()
    if '@SITE_VERSION@' not in text or '@SITE_FILES@' not in text:
        print('site_tool: sw.js lacks its @SITE_VERSION@ and @SITE_FILES@ marks', file=sys.stderr)
        return 1
    text = text.replace('@SITE_VERSION@', version).replace('@SITE_FILES@', json.dumps(keep))
    with open(worker, 'w') as f:
        f.write(text)
    with open(os.path.join(site, 'version.txt'), 'w') as f:
        f.write(version + '\n')

    for rel in site_files(site):
        path = os.path.join(site, rel)
        if os.path.splitext(rel)[1].lower() not in COMPRESSIBLE:
            continue
        with open(path, 'rb') as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data):
            with open(path + '.gz', 'wb') as f:
                f.write(packed)
        elif os.path.exists(path + '.gz'):
            os.remove(path + '.gz')
    print(f'site_tool: site version {version}, {len(files)} files')
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest='command', required=True)
    s = sub.add_parser('stage')
    for name in ('--data', '--overlay', '--font', '--core', '--site'):
        s.add_argument(name, required=True)
    f = sub.add_parser('finish')
    f.add_argument('--site', required=True)
    args = parser.parse_args()
    return stage(args) if args.command == 'stage' else finish(args)


if __name__ == '__main__':
    sys.exit(main())
