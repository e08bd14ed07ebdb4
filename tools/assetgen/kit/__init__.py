"""The asset generator's drawing toolkit, shared by every family module
(families/*.py import it; no family imports another).

    style      the palette, colour tints, the one line weight and the light
    scene      how pictures are pre-squeezed for the scenes that show them
    paths      shapes added to the current path
    paint      pens (strokes, outlines, the gilded double stroke, rods), shaded
               and lit fills, gradients, gloss and shadows
    motifs     marigolds, garlands and strands, mandalas, sunbursts, diyas,
               sparkles
    props      glossy buttons and the round arrow buttons' base, the brass
               katori and the paste bowl
    lettering  titles and labels
    people     the one model of the bride and of the groom (their colours and
               looks) and the menus' small faces
    pose       a figure drawn upright bent into its stance (the weight on one
               leg)

A shape drawn alike in two families belongs here; what only one family
draws stays in its module.

Everything is importable from the package itself: `import kit` then
`kit.shape(...)`, or `from kit import shape`.
"""

from kit.style import *  # noqa: F401,F403
from kit.scene import *  # noqa: F401,F403
from kit.paths import *  # noqa: F401,F403
from kit.paint import *  # noqa: F401,F403
from kit.motifs import *  # noqa: F401,F403
from kit.props import *  # noqa: F401,F403
from kit.lettering import *  # noqa: F401,F403
from kit.people import *  # noqa: F401,F403
from kit.pose import *  # noqa: F401,F403
