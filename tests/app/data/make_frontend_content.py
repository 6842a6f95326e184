#!/usr/bin/env python3
"""Writes the front end's test content (tests/app/data/frontend_content/): a hilly valley with a terrain
collider, trees and rocks, deer and a dinosaur built from primitives with rig-role joints, and a HUD
canvas. Scenes:
  Vantage  the player's view from a hill with the HUD (panels, texts, fills, slider, buttons, crosshair)
  Scope    the same valley through the rifle scope, zoomed on a stag
  Herd     50 animals walking, running and grazing over the valley, with the HUD (frame-rate measurements)
  Figures  the figures close up, side on, each in another pose (walk, run, graze, fall, roar, attack)
Run it again after changing it: python3 tests/app/data/make_frontend_content.py
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "frontend_content")

# --- The valley: a height field shared by the terrain collider and the placement of everything on it ---
SAMPLES = 49
CELL = 5.0
ORIGIN = (-120.0, 0.0, -120.0)


def raw_height(x, z):
    h = 2.0 * math.sin(x * 0.045) * math.cos(z * 0.038)
    h += 1.2 * math.sin((x + z) * 0.09)
    # The player's hill to the south, the valley floor in front of it.
    h += 13.0 * math.exp(-((x - 0.0) ** 2 + (z + 70.0) ** 2) / (2 * 28.0 ** 2))
    h += 9.0 * math.exp(-((x + 85.0) ** 2 + (z - 60.0) ** 2) / (2 * 30.0 ** 2))
    h += 7.0 * math.exp(-((x - 90.0) ** 2 + (z - 80.0) ** 2) / (2 * 25.0 ** 2))
    return round(h + 3.0, 3)


HEIGHTS = [raw_height(ORIGIN[0] + i * CELL, ORIGIN[2] + j * CELL) for j in range(SAMPLES) for i in range(SAMPLES)]


def ground(x, z):
    """Bilinear height of the grid at world (x, z), as the terrain collider samples it."""
    fx = (x - ORIGIN[0]) / CELL
    fz = (z - ORIGIN[2]) / CELL
    i = max(0, min(SAMPLES - 2, int(math.floor(fx))))
    j = max(0, min(SAMPLES - 2, int(math.floor(fz))))
    tx, tz = fx - i, fz - j
    h00 = HEIGHTS[j * SAMPLES + i]
    h10 = HEIGHTS[j * SAMPLES + i + 1]
    h01 = HEIGHTS[(j + 1) * SAMPLES + i]
    h11 = HEIGHTS[(j + 1) * SAMPLES + i + 1]
    return round((h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz, 3)


def mesh(mesh_name, color, position=(0, 0, 0), rotation=(0, 0, 0), scale=(1, 1, 1), oid=None, material=None):
    o = {"position": list(position), "rotation": list(rotation), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh_name, "color": list(color)}]}
    if material:
        o["components"][0]["material"] = material
    if oid:
        o["id"] = oid
    return o


def joint(name, position, children, rotation=(0, 0, 0)):
    return {"id": name, "name": name, "position": list(position), "rotation": list(rotation), "children": children}


# --- Figures. Every role object is a joint (its origin is where the limb turns); meshes hang below it. ---
def deer(stag):
    coat, belly, dark = [0.55, 0.36, 0.2], [0.85, 0.78, 0.66], [0.12, 0.1, 0.08]
    def leg(name, x, z):
        return joint(name, (x, 0.95, z), [
            mesh("cylinder", coat, (0, -0.42, 0), scale=(0.09, 0.42, 0.09)),
            mesh("box", dark, (0, -0.9, 0.02), scale=(0.1, 0.07, 0.13))])
    head = [
        mesh("box", coat, (0, 0.06, 0.12), scale=(0.2, 0.2, 0.4)),
        mesh("sphere", dark, (0, 0.03, 0.33), scale=(0.09, 0.09, 0.09)),
        mesh("sphere", dark, (-0.1, 0.11, 0.14), scale=(0.04, 0.04, 0.04)),
        mesh("sphere", dark, (0.1, 0.11, 0.14), scale=(0.04, 0.04, 0.04)),
        mesh("box", coat, (-0.12, 0.2, -0.02), (0, 0, 30), (0.06, 0.15, 0.03)),
        mesh("box", coat, (0.12, 0.2, -0.02), (0, 0, -30), (0.06, 0.15, 0.03)),
    ]
    if stag:
        antler = [0.86, 0.8, 0.66]
        for side in (-1, 1):
            head.append(mesh("cylinder", antler, (side * 0.08, 0.32, 0.02), (0, 0, -side * 25), (0.03, 0.16, 0.03)))
            head.append(mesh("cylinder", antler, (side * 0.2, 0.5, 0.06), (-20, 0, -side * 45), (0.025, 0.12, 0.025)))
            head.append(mesh("cylinder", antler, (side * 0.13, 0.5, 0.0), (10, 0, side * 5), (0.025, 0.1, 0.025)))
    body = joint("body", (0, 0, 0), [
        mesh("capsule", coat, (0, 1.02, 0), (90, 0, 0), (0.42, 0.6, 0.48)),
        mesh("capsule", belly, (0, 0.9, 0), (90, 0, 0), (0.36, 0.5, 0.3)),
        joint("neck", (0, 1.12, 0.5), [
            mesh("cylinder", coat, (0, 0.24, 0), scale=(0.15, 0.24, 0.15)),
            joint("head", (0, 0.5, 0), head, rotation=(-35, 0, 0)),
        ], rotation=(35, 0, 0)),
        joint("tail", (0, 1.12, -0.6), [mesh("box", belly, (0, -0.07, -0.03), (25, 0, 0), (0.09, 0.17, 0.06))]),
        leg("leg_fl", -0.15, 0.42), leg("leg_fr", 0.15, 0.42), leg("leg_bl", -0.15, -0.42), leg("leg_br", 0.15, -0.42),
    ])
    return {"object": {"id": "deer", "name": "Stag" if stag else "Deer", "tag": "Animal",
                       "components": [
                           {"type": "Animator", "states": [
                               {"name": "Walk", "length": 1.1, "loop": True},
                               {"name": "Run", "length": 0.55, "loop": True},
                               {"name": "Graze", "length": 2.0, "loop": True},
                               {"name": "Idle", "length": 3.0, "loop": True},
                               {"name": "Death", "length": 1.2, "loop": False},
                               {"name": "Dead", "length": 1.0, "loop": True}],
                            "defaultState": "Walk"},
                           {"type": "CapsuleCollider", "center": [0, 1.0, 0], "radius": 0.4, "height": 1.6}],
                       "children": [joint("model", (0, 0, 0), [body])]}}


def rex():
    skin, belly, dark, teeth = [0.33, 0.42, 0.25], [0.62, 0.62, 0.45], [0.1, 0.1, 0.08], [0.95, 0.93, 0.85]
    def leg(name, x):
        return joint(name, (x, 2.1, -0.2), [
            mesh("capsule", skin, (0, -0.45, 0.05), (-10, 0, 0), (0.5, 0.55, 0.62)),
            mesh("cylinder", skin, (0, -1.3, -0.15), (15, 0, 0), (0.24, 0.5, 0.24)),
            mesh("box", dark, (0, -1.95, 0.2), scale=(0.4, 0.16, 0.75))])
    def arm(name, x):
        return joint(name, (x, 2.35, 1.0), [mesh("cylinder", skin, (0, -0.22, 0.08), (25, 0, 0), (0.1, 0.24, 0.1))])
    head = [
        mesh("box", skin, (0, 0.15, 0.5), scale=(0.62, 0.55, 1.25)),
        mesh("sphere", dark, (-0.3, 0.3, 0.55), scale=(0.09, 0.09, 0.09)),
        mesh("sphere", dark, (0.3, 0.3, 0.55), scale=(0.09, 0.09, 0.09)),
        joint("jaw", (0, -0.1, 0.05), [
            mesh("box", belly, (0, -0.1, 0.45), scale=(0.52, 0.2, 1.05)),
            mesh("box", teeth, (0, 0.02, 0.6), scale=(0.46, 0.06, 0.75))]),
    ]
    body = joint("body", (0, 0, 0), [
        mesh("capsule", skin, (0, 2.35, 0), (80, 0, 0), (1.05, 1.3, 1.25)),
        mesh("capsule", belly, (0, 2.05, 0.15), (80, 0, 0), (0.85, 1.0, 0.8)),
        joint("neck", (0, 2.75, 1.1), [
            mesh("cylinder", skin, (0, 0.35, 0), scale=(0.5, 0.42, 0.55)),
            joint("head", (0, 0.8, 0.1), head, rotation=(-25, 0, 0)),
        ], rotation=(25, 0, 0)),
        joint("tail", (0, 2.45, -1.1), [
            mesh("cone", skin, (0, 0, -1.2), (-95, 0, 0), (0.9, 2.6, 0.8))]),
        leg("leg_bl", -0.5), leg("leg_br", 0.5), arm("arm_l", -0.45), arm("arm_r", 0.45),
    ])
    return {"object": {"id": "rex", "name": "Rex", "tag": "Dino",
                       "components": [
                           {"type": "Animator", "states": [
                               {"name": "Walk", "length": 1.6, "loop": True},
                               {"name": "Roar", "length": 2.2, "loop": True},
                               {"name": "Attack", "length": 1.2, "loop": True},
                               {"name": "Death", "length": 1.6, "loop": False}],
                            "defaultState": "Walk"},
                           {"type": "CapsuleCollider", "center": [0, 2.2, 0], "radius": 1.0, "height": 4.0}],
                       "children": [joint("model", (0, 0, 0), [body])]}}


def world(seed):
    rnd = random.Random(seed)
    objects = [
        {"id": "sun", "rotation": [48, -35, 0],
         "components": [{"type": "Light", "color": [1.0, 0.95, 0.85], "intensity": 1.05}]},
        {"id": "environment", "components": [{"type": "Environment", "skyTop": [0.27, 0.47, 0.8],
                                              "skyHorizon": [0.76, 0.83, 0.9], "ambient": [0.4, 0.43, 0.48],
                                              "fogColor": [0.74, 0.8, 0.86], "fogDensity": 0.006}]},
        {"id": "terrain", "layer": 8, "components": [
            {"type": "TerrainCollider", "countX": SAMPLES, "countZ": SAMPLES, "cellSize": CELL,
             "origin": list(ORIGIN), "heights": HEIGHTS},
            {"type": "MeshRenderer", "mesh": "terrain"}]},
    ]
    placed = 0
    while placed < 46:
        x, z = rnd.uniform(-110, 110), rnd.uniform(-100, 110)
        if abs(x) < 30 and -95 < z < 45:
            continue  # keep the view from the hill open
        s = rnd.uniform(0.8, 1.5)
        objects.append({"id": "tree%d" % placed, "position": [round(x, 2), ground(x, z) - 0.1, round(z, 2)],
                        "rotation": [0, rnd.randint(0, 359), 0], "scale": [s, s * rnd.uniform(0.9, 1.3), s],
                        "components": [{"type": "MeshRenderer", "mesh": "tree"}]})
        placed += 1
    for k in range(18):
        x, z = rnd.uniform(-100, 100), rnd.uniform(-60, 100)
        s = rnd.uniform(0.8, 2.6)
        objects.append({"id": "rock%d" % k, "position": [round(x, 2), ground(x, z), round(z, 2)],
                        "scale": [s, s * 0.8, s],
                        "components": [{"type": "MeshRenderer", "mesh": "rock:%d" % k, "color": [0.6, 0.58, 0.55]}]})
    return objects


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def text(value, size, align, color=(1, 1, 1, 1)):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": list(color)}


def image(color, sprite="", **fill):
    c = {"type": "Image", "color": list(color), "sprite": sprite}
    c.update(fill)
    return c


def ui(oid, parent, components):
    return {"id": oid, "parent": parent, "components": components}


def hud(scoped):
    objs = [
        {"id": "hud", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}]},
        ui("lookPad", "hud", [rect([0.5, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), {"type": "TouchPad"}]),
    ]
    if scoped:
        objs += [
            ui("scopeMask", "hud", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image([1, 1, 1, 1], "scope_mask")]),
            ui("reticle", "hud", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [700, 700]),
                                  image([0, 0, 0, 0.85], "crosshair")]),
        ]
    else:
        objs.append(ui("crosshair", "hud", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [56, 56]),
                                            image([1, 0.2, 0.15, 0.95], "crosshair")]))
    objs += [
        ui("targetsPanel", "hud", [rect([0, 1], [0, 1], [0, 1], [20, -20], [320, 72]), image([0.05, 0.06, 0.05, 0.6])]),
        ui("targetsText", "targetsPanel", [rect([0, 0], [1, 1], [0.5, 0.5], [6, 0], [-24, 0]),
                                           text("Targets <color=#FFC830>2</color> / 5", 32, "MiddleLeft")]),
        ui("timerBack", "hud", [rect([1, 1], [1, 1], [1, 1], [-20, -20], [96, 96]), image([0.05, 0.06, 0.05, 0.6], "circle")]),
        ui("timerFill", "timerBack", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-12, -12]),
                                      image([1, 0.55, 0.1, 1], "circle", fillMethod="Radial360", fillOrigin=2,
                                            fillAmount=0.65)]),
        ui("timerText", "timerBack", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), text("0:42", 28, "MiddleCenter")]),
        ui("healthBack", "hud", [rect([0, 0], [0, 0], [0, 0], [20, 20], [300, 26]), image([0.05, 0.06, 0.05, 0.6])]),
        ui("healthFill", "healthBack", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-8, -8]),
                                        image([0.25, 0.85, 0.3, 1], fillMethod="Horizontal", fillAmount=0.7)]),
        ui("zoomSlider", "hud", [rect([1, 0.5], [1, 0.5], [1, 0.5], [-40, 40], [36, 320]), image([0.05, 0.06, 0.05, 0.6]),
                                 {"type": "Slider", "minValue": 1, "maxValue": 8, "value": 3 if not scoped else 6,
                                  "direction": "BottomToTop", "fillRect": "zoomFill", "handleRect": "zoomKnob"}]),
        ui("zoomFill", "zoomSlider", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-10, -10]), image([0.95, 0.8, 0.3, 0.9])]),
        ui("zoomKnob", "zoomSlider", [rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, 0], [20, 56]), image([1, 1, 1, 1], "circle")]),
        ui("fireButton", "hud", [rect([1, 0], [1, 0], [1, 0], [-40, 40], [150, 150]), image([0.85, 0.15, 0.12, 0.9], "circle"),
                                 {"type": "Button"}]),
        ui("fireText", "fireButton", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), text("FIRE", 34, "MiddleCenter")]),
        ui("scopeButton", "hud", [rect([1, 0], [1, 0], [1, 0], [-210, 40], [110, 110]), image([0.1, 0.12, 0.1, 0.75], "circle"),
                                  {"type": "Button"}]),
        ui("scopeText", "scopeButton", [rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), text("SCOPE", 22, "MiddleCenter")]),
        ui("message", "hud", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -30], [700, 50]),
                              text("Shoot the <color=red>stag</color> before it reaches the trees", 26, "UpperCenter",
                                   (1, 1, 1, 0.95))]),
    ]
    return objs


def animal(oid, template, x, z, heading, state=None):
    o = {"id": oid, "template": template, "position": [round(x, 2), ground(x, z), round(z, 2)], "rotation": [0, heading, 0]}
    if state:
        o["overrides"] = {"Animator": {"defaultState": state}}
    return o


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, separators=(",", ":"))
        f.write("\n")


def main():
    write("scenes.json", {"scenes": ["Vantage", "Scope", "Herd", "Figures"]})
    write("templates/deer.json", deer(False))
    write("templates/stag.json", deer(True))
    write("templates/rex.json", rex())

    eye = (0.0, ground(0.0, -48.0) + 1.7, -48.0)
    vantage = [{"id": "camera", "tag": "MainCamera", "position": list(eye), "rotation": [7, 0, 0],
                "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 500}]}]
    vantage += world(7)
    vantage += [animal("stag", "stag", 4, 10, 200), animal("doe1", "deer", -9, 4, 130, "Graze"),
                animal("doe2", "deer", 14, 20, 250, "Run"), animal("doe3", "deer", -18, 24, 90, "Idle"),
                animal("rex", "rex", 24, 48, 220, "Roar"), animal("fallen", "deer", -4, -8, 60, "Dead"),
                {"id": "dust", "position": [-3.2, ground(-3.2, -7.5) + 0.3, -7.5], "rotation": [-80, 0, 0],
                 "components": [{"type": "ParticleSystem", "duration": 1.2, "loop": True, "playOnAwake": True,
                                 "count": 40, "speed": 1.6, "size": 0.35, "startColor": [0.62, 0.55, 0.44, 0.8],
                                 "gravity": 0.8}]}]
    vantage += hud(False)
    write("scenes/Vantage.json", {"objects": vantage})

    stag = (4.0, ground(4.0, 10.0) + 1.1, 10.0)
    look = [stag[i] - eye[i] for i in range(3)]
    yaw = math.degrees(math.atan2(look[0], look[2]))
    pitch = -math.degrees(math.atan2(look[1], math.hypot(look[0], look[2])))
    scope = [{"id": "camera", "tag": "MainCamera", "position": list(eye), "rotation": [round(pitch, 3), round(yaw, 3), 0],
              "components": [{"type": "Camera", "fieldOfView": 6, "farClipPlane": 500}]}]
    scope += world(7)
    scope += [animal("stag", "stag", 4, 10, 200), animal("doe1", "deer", -9, 4, 130, "Graze")]
    scope += hud(True)
    write("scenes/Scope.json", {"objects": scope})

    rnd = random.Random(11)
    herd = [{"id": "camera", "tag": "MainCamera", "position": list(eye), "rotation": [7, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 500}]}]
    herd += world(7)
    states = ["Walk", "Walk", "Run", "Graze", "Idle"]
    for k in range(50):
        x, z = rnd.uniform(-45, 45), rnd.uniform(-20, 90)
        if k % 10 == 9:
            herd.append(animal("rex%d" % k, "rex", x, z, rnd.randint(0, 359), rnd.choice(["Walk", "Roar", "Attack"])))
        else:
            herd.append(animal("deer%d" % k, "stag" if k % 4 == 0 else "deer", x, z, rnd.randint(0, 359),
                               rnd.choice(states)))
    herd += hud(False)
    write("scenes/Herd.json", {"objects": herd})

    # Side on, on flat ground: a plane at y = 0 and the figures in a row along x.
    figures = [{"id": "camera", "tag": "MainCamera", "position": [0, 2.2, -13], "rotation": [6, 0, 0],
                "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300}]},
               {"id": "sun", "rotation": [40, 30, 0], "components": [{"type": "Light", "intensity": 1.1}]},
               {"id": "ground", "scale": [8, 1, 8],
                "components": [{"type": "MeshRenderer", "mesh": "plane", "color": [0.4, 0.55, 0.3]}]}]
    row = [("walk", "stag", "Walk"), ("run", "deer", "Run"), ("graze", "deer", "Graze"), ("fall", "deer", "Death"),
           ("roar", "rex", "Roar"), ("attack", "rex", "Attack")]
    for k, (oid, template, state) in enumerate(row):
        x = -7.5 + k * 3.0 + (1.0 if template == "rex" else 0.0) + (1.5 if oid == "attack" else 0.0)
        figures.append({"id": oid, "template": template, "position": [x, 0, 2 if template == "rex" else 0],
                        "rotation": [0, 90, 0], "scale": [0.6, 0.6, 0.6] if template == "rex" else [1, 1, 1],
                        "overrides": {"Animator": {"defaultState": state}}})
    write("scenes/Figures.json", {"objects": figures})


if __name__ == "__main__":
    main()
