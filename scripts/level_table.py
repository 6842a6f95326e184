#!/usr/bin/env python3
"""The README's level table, made from the content: every level of every map in menu order, with the map,
the mode, the level (its --start numbers), the kind of gameplay and the level's own description.

  scripts/level_table.py                 print the table
  scripts/level_table.py --write README.md   put it into the README between its two markers
  scripts/level_table.py --check README.md   exit 1 (saying so) when the README's table is out of date

The kind comes from the map's gameplay scene (the level controller's level lists), the rest from the map
records in content/maps/."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
BEGIN = '<!-- level table: made by scripts/level_table.py from the content; run it with --write README.md -->'
END = '<!-- end of the level table -->'
LISTS = ['zideSeriesLevels', 'jungleSafariLevels', 'freeRoamLevels']


def load(*parts):
    with open(os.path.join(ROOT, 'content', *parts), encoding='utf-8') as f:
        return json.load(f)


def component(obj, kind):
    for c in obj.get('components', []):
        if c.get('type') == kind:
            return c
    return None


def kind_text(record, menu):
    kind = record.get('type', 'JungleMode')
    if menu.get('levelType', 'Normal') != 'Normal':
        return '%s, %d kills' % (kind, menu.get('targetKills', 0))
    if kind in ('TimeAttackMode', 'SneakMode'):
        seconds = record.get('Reverse_Time', 0) or 420
        return '%s, %d s' % (kind, seconds)
    if kind == 'ChallangeMode':
        return '%s, %d kills' % (kind, record.get('targetKills', 0))
    return kind


def table():
    rows = ['| Map | Mode | Level (`--start`) | Kind | What happens |', '|---|---|---|---|---|']
    for m, name in enumerate(load('maps', 'index.json')['maps']):
        rec = load('maps', name + '.json')
        scene = load('scenes', rec['sceneToLoad'] + '.json')['objects']
        byid = {o.get('id'): o for o in scene}
        gm = next(component(o, 'GameManager') for o in scene if component(o, 'GameManager'))
        holder = byid[gm['levelObjects'][rec.get('enviromentToLoad', 0)]]
        lists = component(holder, 'LevelObject')
        for mode, md in enumerate(rec['modes']):
            records = lists.get(LISTS[mode], [])
            for level, menu in enumerate(md['levelDescriptions']):
                record = records[level] if level < len(records) else {}
                text = menu.get('levelDescription', '').replace('|', '\\|')
                rows.append('| %s | %s | %d (`%d,%d,%d`) | %s | %s |' % (
                    rec.get('displayName', name), md.get('modeName', ''), level + 1, m, mode, level,
                    kind_text(record, menu), text))
    return '\n'.join(rows) + '\n'


def with_table(readme):
    if BEGIN not in readme or END not in readme:
        raise SystemExit('level_table.py: the README has no level table markers (%s ... %s)' % (BEGIN, END))
    head, rest = readme.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    return head + BEGIN + '\n' + table() + END + tail


def main(argv):
    if len(argv) == 1:
        sys.stdout.write(table())
        return 0
    if len(argv) == 3 and argv[1] in ('--write', '--check'):
        with open(argv[2], encoding='utf-8') as f:
            readme = f.read()
        wanted = with_table(readme)
        if argv[1] == '--write':
            with open(argv[2], 'w', encoding='utf-8') as f:
                f.write(wanted)
            return 0
        if wanted != readme:
            sys.stderr.write('%s: the level table is out of date with the content; run scripts/level_table.py --write %s\n'
                             % (argv[2], argv[2]))
            return 1
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
