#!/usr/bin/env python3
"""Reads a DXF with ezdxf and prints an account of it, one item a line:

    audit ERRORS FIXES
    layer NAME
    circle LAYER X Y RADIUS
    line LAYER X1 Y1 X2 Y2
    text LAYER X Y HEIGHT STRING
    rect X0 Y0 X1 Y1          (each closed loop of OUTLINE lines, as its bounding box)

Coordinates as ezdxf reads them, in the file's units. Exit status 1 when ezdxf cannot read it.
"""
import sys

import ezdxf
from ezdxf import recover


def main(path):
    try:
        doc, auditor = recover.readfile(path)
    except (IOError, ezdxf.DXFStructureError) as error:
        print(f"unreadable {error}")
        return 1
    audit = doc.audit()
    print(f"audit {len(audit.errors) + len(auditor.errors)} {len(audit.fixes)}")
    for layer in doc.layers:
        print(f"layer {layer.dxf.name}")
    outline = []
    for e in doc.modelspace():
        kind = e.dxftype()
        layer = e.dxf.layer
        if kind == "CIRCLE":
            c = e.dxf.center
            print(f"circle {layer} {c.x:.4f} {c.y:.4f} {e.dxf.radius:.4f}")
        elif kind == "LINE":
            a, b = e.dxf.start, e.dxf.end
            print(f"line {layer} {a.x:.4f} {a.y:.4f} {b.x:.4f} {b.y:.4f}")
            if layer == "OUTLINE":
                outline.append(((round(a.x, 2), round(a.y, 2)), (round(b.x, 2), round(b.y, 2))))
        elif kind == "TEXT":
            p = e.dxf.insert
            print(f"text {layer} {p.x:.4f} {p.y:.4f} {e.dxf.height:.4f} {e.dxf.text}")
    # Lines that share ends form one loop.
    parent = {}

    def find(p):
        while parent.setdefault(p, p) != p:
            p = parent[p]
        return p

    for a, b in outline:
        parent[find(a)] = find(b)
    loops = {}
    for a, b in outline:
        loops.setdefault(find(a), []).extend([a, b])
    for points in loops.values():
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        print(f"rect {min(xs):.4f} {min(ys):.4f} {max(xs):.4f} {max(ys):.4f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
