#!/usr/bin/env python3
"""Draws a DXF as ezdxf reads it, with its matplotlib back end, to a PNG: the README's picture
of the drawing's DXF, which shows what a CAD program gets (model space, the layers' colours on
white), not what our PDF writer draws.

Usage: docs/draw-dxf.py DRAWING.dxf PICTURE.png [WIDTH_PX]
"""
import sys

import logging

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402


def main(source, picture, width_px=1400):
    # Where Arial, the font the DXF names, is not installed, matplotlib stands in its own.
    logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)
    doc = ezdxf.readfile(source)
    msp = doc.modelspace()
    figure = plt.figure(figsize=(width_px / 100, width_px / 100 * 297 / 420), dpi=100)
    axes = figure.add_axes([0, 0, 1, 1])
    context = RenderContext(doc)
    layout = LayoutProperties.from_layout(msp)
    layout.set_colors("#ffffff")
    Frontend(context, MatplotlibBackend(axes)).draw_layout(msp, layout_properties=layout)
    axes.set_aspect("equal")
    figure.savefig(picture, dpi=100, facecolor="#ffffff")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) > 3 else 1400))
