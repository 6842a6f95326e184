#!/usr/bin/env python3
"""Copies the Jungle scene's HUD (the "HUD" object and everything under it, the result panels included)
into the other gameplay scenes, which carry the same HUD: run it after changing the HUD in
content/scenes/Jungle.json.

  scripts/sync_hud.py            rewrite content/scenes/Snow.json and Canyon.json
  scripts/sync_hud.py --check    exit 1 (naming the scene) when a scene's HUD differs from the Jungle's

Objects are kept one a line, in the Jungle's order, ahead of each scene's own objects."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content', 'scenes')
SCENES = ['Snow', 'Canyon']


def hud_of(objects):
    byid = {o.get('id'): o for o in objects}

    def under_hud(o):
        seen = set()
        while o is not None:
            if o.get('id') == 'HUD':
                return True
            parent = o.get('parent')
            if parent is None or parent in seen:
                return False
            seen.add(parent)
            o = byid.get(parent)
        return False
    return [o for o in objects if under_hud(o)]


def load(name):
    with open(os.path.join(ROOT, name + '.json'), encoding='utf-8') as f:
        return json.load(f)['objects']


def main(argv):
    check = argv[1:] == ['--check']
    hud = hud_of(load('Jungle'))
    hud_ids = {o['id'] for o in hud}
    stale = []
    for name in SCENES:
        objects = load(name)
        own = [o for o in objects if o.get('id') not in hud_ids and o not in hud_of(objects)]
        wanted = hud + own
        if wanted == objects:
            continue
        if check:
            stale.append(name)
            continue
        text = '{\n  "objects": [\n' + ',\n'.join('    ' + json.dumps(o) for o in wanted) + '\n  ]\n}\n'
        with open(os.path.join(ROOT, name + '.json'), 'w', encoding='utf-8') as f:
            f.write(text)
    for name in stale:
        sys.stderr.write('content/scenes/%s.json: its HUD differs from the Jungle scene\'s; run scripts/sync_hud.py\n' % name)
    return 1 if stale else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
