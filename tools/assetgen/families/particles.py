"""Particle effects (Particle Designer property lists) and their textures,
plus "fire.png", the soft round brush that the reveal canvases erase with
and that the scenes also use for their invisible markers and probes.

Textures are white so that each effect tints them with its colours. They are
drawn with premultiplied alpha, so normal effects blend ONE /
ONE_MINUS_SRC_ALPHA and glowing ones ONE / ONE (additive)."""

import math
import plistlib

import cairo

import kit

GL_ONE = 1
GL_ONE_MINUS_SRC_ALPHA = 771
NORMAL = (GL_ONE, GL_ONE_MINUS_SRC_ALPHA)
ADDITIVE = (GL_ONE, GL_ONE)


# ---------------------------------------------------------------------------
# Textures

def draw_fire(cr, w, h):
    """Soft round brush: fully opaque out to 60 % of its radius, then a
    smooth fall-off, so that at scale 5 it clears a disc of about 160."""
    cx, cy, r = w / 2, h / 2, w / 2
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.6, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.82, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(1.0, 1, 1, 1, 0)
    cr.set_source(g)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.fill()


def draw_soft(cr, w, h):
    cx, cy, r = w / 2, h / 2, w / 2
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    for t in range(0, 11):
        x = t / 10
        g.add_color_stop_rgba(x, 1, 1, 1, math.exp(-4.5 * x * x) * (1 - x))
    cr.set_source(g)
    cr.arc(cx, cy, r, 0, 2 * math.pi)
    cr.fill()


def draw_spark(cr, w, h):
    draw_soft(cr, w, h)
    cx, cy = w / 2, h / 2
    kit.sparkle(cr, cx, cy, w * 0.48, (1, 1, 1), 1.0)
    cr.arc(cx, cy, w * 0.1, 0, 2 * math.pi)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()


def draw_petal(cr, w, h):
    cx, cy = w / 2, h / 2
    cr.move_to(cx, cy - h * 0.45)
    cr.curve_to(cx + w * 0.45, cy - h * 0.3, cx + w * 0.4, cy + h * 0.3, cx, cy + h * 0.45)
    cr.curve_to(cx - w * 0.4, cy + h * 0.3, cx - w * 0.45, cy - h * 0.3, cx, cy - h * 0.45)
    cr.close_path()
    g = cairo.LinearGradient(cx - w * 0.4, cy - h * 0.4, cx + w * 0.4, cy + h * 0.4)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, 0.78, 0.78, 0.78)
    cr.set_source(g)
    cr.fill()
    cr.move_to(cx, cy - h * 0.35)
    cr.curve_to(cx + w * 0.05, cy, cx - w * 0.05, cy + h * 0.2, cx, cy + h * 0.38)
    cr.set_source_rgba(0.6, 0.6, 0.6, 0.7)
    cr.set_line_width(1.2)
    cr.stroke()


def draw_drop(cr, w, h):
    cx, cy, r = w / 2, h * 0.62, w * 0.42
    cr.move_to(cx, cy - r * 1.6)
    cr.curve_to(cx + r * 0.4, cy - r * 0.8, cx + r, cy - r * 0.3, cx + r, cy + r * 0.2)
    cr.arc(cx, cy + r * 0.2, r, 0, math.pi)
    cr.curve_to(cx - r, cy - r * 0.3, cx - r * 0.4, cy - r * 0.8, cx, cy - r * 1.6)
    cr.close_path()
    cr.set_source_rgba(1, 1, 1, 0.9)
    cr.fill()


# ---------------------------------------------------------------------------
# Effects

def effect(texture, blend=NORMAL, **values):
    """A gravity-mode effect with neutral defaults; values override them."""
    d = {
        "maxParticles": 100, "duration": -1.0, "emitterType": 0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "angle": 90.0, "angleVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "speed": 100.0, "speedVariance": 0.0, "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "startParticleSize": 20.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "positionType": 0,
        "textureFileName": texture,
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
    }
    for part in ("start", "finish"):
        for c in ("Red", "Green", "Blue", "Alpha"):
            d["%sColor%s" % (part, c)] = 1.0
            d["%sColorVariance%s" % (part, c)] = 0.0
    for k, v in values.items():
        if k in ("start", "finish", "startVar", "finishVar"):
            part = k.replace("Var", "")
            key = "%sColorVariance%%s" % part if k.endswith("Var") else "%sColor%%s" % part
            for name, x in zip(("Red", "Green", "Blue", "Alpha"), v):
                d[key % name] = float(x)
        else:
            if k not in d:
                raise KeyError("unknown particle key " + k)
            d[k] = v
    for k, v in d.items():
        if isinstance(v, int) and k not in ("maxParticles", "emitterType", "positionType",
                                            "blendFuncSource", "blendFuncDestination"):
            d[k] = float(v)
    return d


EFFECTS = {
    # A big burst of confetti-like petals in wedding colours: emitted for
    # 0.35 s, every particle gone by 1.85 s.
    "PhaseCompleteParticle.plist": effect(
        "particle_petal.png", NORMAL,
        maxParticles=700, duration=0.35, particleLifespan=1.15, particleLifespanVariance=0.35,
        angle=90, angleVariance=180, speed=520, speedVariance=200, gravityy=-620,
        sourcePositionVariancex=30, sourcePositionVariancey=30,
        startParticleSize=30, startParticleSizeVariance=10, finishParticleSize=22,
        rotationStart=0, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=540,
        start=(1.0, 0.55, 0.35, 1.0), startVar=(0.0, 0.45, 0.35, 0.0),
        finish=(1.0, 0.6, 0.4, 0.0), finishVar=(0.0, 0.4, 0.4, 0.0)),
    # A small golden sparkle: emitted for 0.15 s, gone by 0.9 s.
    "Tool_Completion_Particle.plist": effect(
        "particle_spark.png", ADDITIVE,
        maxParticles=260, duration=0.15, particleLifespan=0.6, particleLifespanVariance=0.15,
        angle=90, angleVariance=180, speed=230, speedVariance=80,
        radialAcceleration=-150,
        startParticleSize=34, startParticleSizeVariance=12, finishParticleSize=6,
        rotationStart=0, rotationStartVariance=45, rotationEnd=90, rotationEndVariance=45,
        start=(1.0, 0.85, 0.4, 1.0), startVar=(0.0, 0.15, 0.3, 0.0),
        finish=(1.0, 0.6, 0.2, 0.0)),
    # Petals drifting down across the whole width, for ever.
    "bgparttttt.plist": effect(
        "particle_petal.png", NORMAL,
        maxParticles=36, duration=-1.0, particleLifespan=6.0, particleLifespanVariance=1.5,
        angle=270, angleVariance=25, speed=45, speedVariance=20, gravityy=-8,
        tangentialAcceleration=0, tangentialAccelVariance=6,
        sourcePositionVariancex=400, sourcePositionVariancey=30,
        startParticleSize=26, startParticleSizeVariance=8, finishParticleSize=20,
        rotationStart=0, rotationStartVariance=180, rotationEnd=0, rotationEndVariance=360,
        start=(1.0, 0.55, 0.45, 0.95), startVar=(0.0, 0.35, 0.3, 0.05),
        finish=(1.0, 0.6, 0.5, 0.0), finishVar=(0.0, 0.3, 0.3, 0.0)),
    # Water spraying out of the shower head as a cone of drops, up and to the
    # left where the head points (spa.SPRAY_ANGLE), falling a little as it
    # goes. The head's face is about 60 across: the drops leave all of it.
    "shower_view1_particle.plist": effect(
        "particle_drop.png", NORMAL,
        maxParticles=160, duration=-1.0, particleLifespan=0.5, particleLifespanVariance=0.1,
        angle=135, angleVariance=13, speed=340, speedVariance=60, gravityy=-300,
        sourcePositionVariancex=12, sourcePositionVariancey=12,
        startParticleSize=13, startParticleSizeVariance=4, finishParticleSize=10,
        rotationStart=135, rotationStartVariance=12, rotationEnd=165, rotationEndVariance=10,
        start=(0.75, 0.92, 1.0, 0.9), startVar=(0.1, 0.05, 0.0, 0.1),
        finish=(0.6, 0.85, 1.0, 0.0)),
    # Soft white steam rising and spreading.
    "steamParticle.plist": effect(
        "particle_soft.png", NORMAL,
        maxParticles=50, duration=-1.0, particleLifespan=1.6, particleLifespanVariance=0.4,
        angle=90, angleVariance=14, speed=70, speedVariance=20, gravityy=20,
        sourcePositionVariancex=8, sourcePositionVariancey=4,
        startParticleSize=36, startParticleSizeVariance=10, finishParticleSize=100,
        finishParticleSizeVariance=20,
        start=(1.0, 1.0, 1.0, 0.45), startVar=(0.0, 0.0, 0.0, 0.1),
        finish=(1.0, 1.0, 1.0, 0.0)),
    # A warm golden glow around the tool with twinkles.
    "Z_doorGlow.plist": effect(
        "particle_spark.png", ADDITIVE,
        maxParticles=45, duration=-1.0, particleLifespan=0.9, particleLifespanVariance=0.3,
        angle=90, angleVariance=180, speed=30, speedVariance=20,
        sourcePositionVariancex=30, sourcePositionVariancey=14,
        startParticleSize=40, startParticleSizeVariance=14, finishParticleSize=8,
        rotationStart=0, rotationStartVariance=45, rotationEnd=0, rotationEndVariance=90,
        start=(1.0, 0.82, 0.35, 0.85), startVar=(0.0, 0.1, 0.2, 0.1),
        finish=(1.0, 0.6, 0.15, 0.0)),
}


def build(ctx):
    sc = "particles"
    ctx.png("fire.png", 32, 32, draw_fire, scene=sc)
    ctx.png("particle_soft.png", 64, 64, draw_soft, scene=sc)
    ctx.png("particle_spark.png", 64, 64, draw_spark, scene=sc)
    ctx.png("particle_petal.png", 32, 32, draw_petal, scene=sc)
    ctx.png("particle_drop.png", 16, 24, draw_drop, scene=sc)
    for name, d in EFFECTS.items():
        data = plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True)
        finite = d["duration"] >= 0
        ctx.file(name, data, "particle", scene=sc, texture=d["textureFileName"],
                 lifetime=(d["duration"] + d["particleLifespan"] + d["particleLifespanVariance"]) if finite else -1)
