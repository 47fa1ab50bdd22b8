#!/usr/bin/env python3
"""Writes the end-to-end cases of patchkit's options 4 and 5 (meshing) in
the folders beside this script: the small IGES files (files/), the answers
(stdin) and what the program must show and write (expected/), worked out
with the single-precision model of mesh_model.py and the IGES writer and
dialogue texts of worked_out.py, independent of the program.
Run: python3 worked_out_mesh.py   (rewrites the case folders it names)"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from worked_out import (BANNER, MENU, READ_PROMPT, Entity, iges, read_lines,  # noqa: E402
                        text, write_case)
import mesh_model as mm  # noqa: E402

# ------------------------------------------------------------ the dialogue
HEAD4 = "\n output specified 128 entities to new mesh file\n"
HEAD5 = "\n output specified 144 entities to new mesh file\n"
IYZ = "\n enter iyzflp (0/1): "
SCALES = "\n enter xscale,yscale,zscale: "
MODE = ("\n all meshes or specified meshes option:\n\n    (0) all meshes\n"
        "    (1) specified meshes and mesh parameters\n\n enter option: ")
ALLPTS = "\n enter # of u and # of v points to define mesh: "
ALLPTS_ERR = "error: ipts<2 or ipts>    9 or jpts<2 or jpts>    9\n"
REL4 = "\n enter relative iges 128 entity number: "
REL5 = "\n enter relative iges 144 entity number: "
TITLE = "\n enter mesh title: "
FLIPS = "\n enter iflip,jflip,ijflip: "
INUM = "\n enter inum,ndegi,d1i1,d1i2,d2i1,d2i2: "
JNUM = "\n enter jnum,ndegj,d1j1,d1j2,d2j1,d2j2: "
INUM_ERR = "error: inum<2 or inum>   17\n"
REFIT = "\n enter irefit,jrefit: "
CLOS = "\n enter i1clos,i2clos,j1clos,j2clos: "
FORMATS = ("\n new mesh file formats:\n\n    (1) plot3d\n    (2) tecplot\n"
           "    (3) korvan network\n    (4) gridgen mesh\n\n enter new mesh file format: ")
FILENAME = "\n enter new mesh filename: "
P3D = ("\n plot3d format options: \n\n    (1) single grid\n    (2) multiple grid\n\n"
       " enter plot3d format: ")


def specified(rel_prompt, title):
    """The questions of one specified mesh after its entity number."""
    return TITLE + FLIPS + INUM + JNUM + REFIT + CLOS


def read_file(ents, fname):
    """The IGES file of these entities, the answers that read it (option 1)
    and what the program shows up to the menu that follows."""
    s_, g_, d_, p_, t_, _ = iges(ents)
    return (text(s_ + g_ + d_ + p_ + t_), "1\n%s\n" % fname,
            BANNER + MENU + READ_PROMPT + read_lines(s_, g_, d_, p_, t_) + MENU)


# ------------------------------------------------------------ the geometry
# A rational hull strip: quadratic circular-arc sections (weights 1,
# 0.7071, 1) lofted linearly along x.
HULL = mm.Surface(
    2, 1, 2, 1, [0, 0, 0, 1, 1, 1], [0, 0, 1, 1],
    [1, 0.7071, 1, 1, 0.7071, 1],
    [(0, 0, -1), (0, 1, -1), (0, 1, 0), (4, 0, -0.5), (4, 0.5, -0.5), (4, 0.5, 0)],
    (0, 1, 0, 1))

# A keel: biquadratic, an inner knot at 0.4 in u, one weight of 2.
KEEL_W = [1.0] * 12
KEEL_W[4] = 2.0
KEEL = mm.Surface(
    3, 2, 2, 2, [0, 0, 0, 0.4, 1, 1, 1], [0, 0, 0, 1, 1, 1], KEEL_W,
    [(0.5 * i, 0.25 * j + 0.05 * i, -0.1 * i * j - 0.2 * j) for j in range(3) for i in range(4)],
    (0, 1, 0, 1))

# Outer boundary segments in the keel's (u, v) space.
SEG_EDGE_V0 = mm.Segment(1, 1, [0, 0, 1, 1], [1, 1], [(0, 0, 0), (1, 0, 0)], (0, 1))
SEG_ARC = mm.Segment(2, 2, [0, 0, 0, 1, 1, 1], [1, 0.8, 1],
                     [(1, 0, 0), (0.6, 0.5, 0), (1, 1, 0)], (0, 1))
SEG_EDGE_V1 = mm.Segment(1, 1, [0, 0, 1, 1], [1, 1], [(1, 1, 0), (0, 1, 0)], (0, 1))
SEG_LINE = mm.Segment(1, 1, [0, 0, 2, 2], [1, 1], [(0, 1, 0), (0.3, 0, 0)], (0, 2))


def ds(n):
    """Directory pointer of entry n."""
    return 2 * n - 1


def trimmed_entities():
    """Entries: 1 HULL, 2 KEEL, 3-7 segments (the fifth too large), 8 the
    composite curve, 9 its 142, 10 the trimmed keel, 11 a 144 whose base is
    a 126, 12 the untrimmed hull as a 144, 13 a 142 of model-space
    preference, 14 a 144 bounded by it."""
    return [
        Entity(128, HULL.params(), label="HULLA"),
        Entity(128, KEEL.params(), label="KEELB"),
        Entity(126, SEG_EDGE_V0.params(), stat="00010500"),
        Entity(126, SEG_ARC.params(), stat="00010500"),
        Entity(126, SEG_EDGE_V1.params(), stat="00010500"),
        Entity(126, SEG_LINE.params(), stat="00010500"),
        Entity(126, "126,1002,3,0,0,1,0;", stat="00010500"),
        Entity(102, "102,5,%d,%d,%d,%d,%d;" % tuple(ds(n) for n in range(3, 8)),
               stat="00010500"),
        Entity(142, "142,0,%d,%d,0,1;" % (ds(2), ds(8)), stat="00010000"),
        Entity(144, "144,%d,1,0,%d;" % (ds(2), ds(9)), label="TRIMK"),
        Entity(144, "144,%d,1,2,%d,0,0;" % (ds(3), ds(9)), label="BADPTS"),
        Entity(144, "144,%d,0,0,0;" % ds(1), label="PLAIN"),
        Entity(142, "142,0,%d,%d,0,2;" % (ds(2), ds(8)), stat="00010000"),
        Entity(144, "144,%d,1,0,%d;" % (ds(2), ds(13)), label="MODEL"),
    ]


def trimmed_keel(n, inum, jnum, flips, clos=(0, 0, 0, 0)):
    """Stdout of the trimming curve of the keel and the segment meshes."""
    s = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, *flips)
    out, meshes = "", []
    for seg in (SEG_EDGE_V0, SEG_ARC, SEG_EDGE_V1, SEG_LINE):
        res = mm.segment_points(seg, s, n, *flips, clos=clos)
        if res is None:
            continue
        out += mm.segment_listing(seg, res)
        meshes.append(mm.segment_mesh(res))
    out += (" warning ... segment skipped for insufficient array size\n\n"
            "    kkc  mmc\n  1001    8\n\n     kc   mc\n  1002    3\n")
    return s, out, meshes


def case_trimmed():
    igs, stdin, out = read_file(trimmed_entities(), "trim.igs")
    # Run 1: specified meshes, network file.  The keel reversed in u and
    # exchanged, 5 by 9 (segments of 9 points); the 144 on a 126; the plain
    # hull 3 by 3 (the same mesh as option 4 gives); the model-space curve.
    stdin += "5\n0\n1 1 1\n1\n"
    stdin += "5\n1\ntrimmed keel\n1 0 1\n5 1 1 1 0 0\n9 1 1 1 0 0\n0 0\n1 0 0 0\n"
    stdin += "2\nbad base\n0 0 0\n2 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n0 0 0 0\n"
    stdin += "3\nplain hull\n0 0 0\n3 1 1 1 0 0\n3 1 1 1 0 0\n0 0\n0 0 0 0\n"
    stdin += "4\nmodel curve\n0 0 0\n2 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n0 0 0 0\n0\n3\ntrim.net\n"
    out += HEAD5 + IYZ + SCALES + MODE
    out += REL5 + REL5 + specified(REL5, "") + REL5 + specified(REL5, "") + REL5
    out += specified(REL5, "") + REL5 + specified(REL5, "") + REL5 + FORMATS + FILENAME
    net = ""
    # Closed at i = 1: the arc's first point, mapped onto u = U0, gets z = 0
    # like the surface's first mesh line.
    s, listing, segs = trimmed_keel(9, 5, 9, (1, 0, 1), (1, 0, 0, 0))
    net += mm.network("trimmed keel", mm.mesh(s, 5, 9, (1, 0, 0, 0)))
    out += listing
    for m in segs:
        net += mm.network("trimmed keel", m)
    out += " warning ... interior trimming curves not operational\n"
    out += " warning ... surface must be a 128 type entity\n"
    hull = mm.prepare(HULL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    net += mm.network("plain hull", mm.mesh(hull, 3, 3))
    keel = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    net += mm.network("model curve", mm.mesh(keel, 2, 2))
    out += " warning ... trimming curve must be of S*B type\n"
    # Run 2: all meshes 3 by 2, PLOT3D single grid: the skipped 144 is not
    # counted; segments are listed but not written.
    stdin += "5\n0\n1 1 1\n0\n3 2\n1\ntrim.p3d\n1\n"
    out += MENU + HEAD5 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME + P3D
    s, listing, _ = trimmed_keel(3, 3, 2, (0, 0, 0))
    out += listing
    out += " warning ... interior trimming curves not operational\n"
    out += " warning ... surface must be a 128 type entity\n"
    out += " warning ... trimming curve must be of S*B type\n"
    grids = [mm.mesh(s, 3, 2), mm.mesh(hull, 3, 2), mm.mesh(keel, 3, 2)]
    out += MENU
    # Run 3: all meshes 2 by 4, Tecplot: the segments as zones of 4 by 2.
    stdin += "5\n0\n1 1 1\n0\n2 4\n2\ntrim.dat\n6\n"
    out += HEAD5 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME
    s, listing, segs = trimmed_keel(4, 2, 4, (0, 0, 0))
    dat = "VARIABLES=x,y,z\n" + mm.tecplot_zone("   TRIMK", mm.mesh(s, 2, 4))
    for m in segs:
        dat += mm.tecplot_zone("   TRIMK", m)
    dat += mm.tecplot_zone("   PLAIN", mm.mesh(hull, 2, 4))
    dat += mm.tecplot_zone("   MODEL", mm.mesh(keel, 2, 4))
    out += listing
    out += " warning ... interior trimming curves not operational\n"
    out += " warning ... surface must be a 128 type entity\n"
    out += " warning ... trimming curve must be of S*B type\n"
    out += MENU
    write_case("mesh-trimmed-surfaces", stdin, out, files={"trim.igs": igs},
               expected_files={"trim.net": net, "trim.p3d": mm.plot3d(grids, 1),
                               "trim.dat": dat})


def two_surfaces():
    return [
        Entity(128, HULL.params(), label="HULLA"),
        Entity(126, SEG_ARC.params(), label="ARC"),
        Entity(128, KEEL.params(), label="KEELB"),
    ]


LONG_TITLE = "keel network of the yacht in the tank, model scale 1:10, version 2 of 3"


def case_formats():
    igs, stdin, out = read_file(two_surfaces(), "two.igs")
    # PLOT3D: entity 3 does not exist (asked again); a title of 61
    # characters (cut to 60, the next answer goes to the next question); 18
    # points refused; the keel with iflip 2 (reverses u) and jflip, ijflip 2
    # (nothing); the hull closed at i = 1 and j = jnum; format 5 and PLOT3D
    # option 0 asked again.
    stdin += "4\n0\n1,1,1\n1\n3\n1\n%s\n0 0 0\n" % ("t" * 61)
    stdin += "18 1 1 1 0 0\n3 1 1 1 0 0\n4 1 1 1 0 0\n"
    stdin += "0 0\n1 0 0 1\n2\n\"keel\" b\n2 2 2\n4 1 1 1 0 0\n3 1 1 1 0 0\n-1 -1\n0 0 0 0\n0\n"
    stdin += "5\n1\nhull.p3d\n0\n1\n"
    out += HEAD4 + IYZ + SCALES + MODE + REL4 + REL4 + TITLE + FLIPS + INUM + INUM_ERR
    out += INUM
    out += JNUM + REFIT + CLOS + REL4 + specified(REL4, "") + REL4 + FORMATS + FORMATS
    out += FILENAME + P3D + P3D + MENU
    hull = mm.prepare(HULL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    keel_u = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 2, 2, 2)
    p3d = mm.plot3d([mm.mesh(hull, 3, 4, (1, 0, 0, 1)), mm.mesh(keel_u, 4, 3)], 1)
    # Tecplot: all meshes, 10 points refused first; an answer that is not a
    # number and a mode other than 0 or 1 are asked again.
    stdin += "4\nyes\n0\n1 1 1\n2\n0\n10 3\n2 3\n2\nall.dat\n"
    out += HEAD4 + IYZ + IYZ + SCALES + MODE + MODE + ALLPTS + ALLPTS_ERR + ALLPTS + FORMATS
    out += FILENAME + MENU
    keel = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    dat = "VARIABLES=x,y,z\n" + mm.tecplot_zone("   HULLA", mm.mesh(hull, 2, 3))
    dat += mm.tecplot_zone("   KEELB", mm.mesh(keel, 2, 3))
    # Network: y and z exchanged and scaled; the keel reversed in v and
    # exchanged, 5 by 3, under a title of 71 characters, of which the file
    # shows the first 60.
    stdin += "4\n1\n2 1 0.5\n1\n2\n%s\n0 1 1\n5 2 2 1 0 0\n3 1 1 1 0 0\n0 0\n" % LONG_TITLE
    stdin += "0 0 0 0\n0\n3\nkeel.net\n"
    out += HEAD4 + IYZ + SCALES + MODE + REL4 + specified(REL4, "") + REL4 + FORMATS
    out += FILENAME + MENU
    keel_x = mm.prepare(KEEL, 1, 2.0, 1.0, 0.5, 0, 1, 1)
    # A start slope of 2 for 5 points, stored as 0.5, with degree 2.
    net = mm.network(LONG_TITLE[:60], mm.mesh(keel_x, 5, 3, tu=mm.quadratic(5, 2.0)))
    # Gridgen: all meshes 2 by 2.
    stdin += "4\n0\n1 1 1\n0\n2 2\n4\nall.grd\n6\n"
    out += HEAD4 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME + MENU
    grd = mm.gridgen(mm.mesh(hull, 2, 2)) + mm.gridgen(mm.mesh(keel, 2, 2))
    write_case("mesh-rational-surfaces-four-formats", stdin, out, files={"two.igs": igs},
               expected_files={"hull.p3d": p3d, "all.dat": dat, "keel.net": net,
                               "all.grd": grd})


def case_skips_and_stop():
    # Before any file: the heading only.  Then a surface with a zero weight
    # and one that overflows when scaled are skipped with warnings; then a
    # surface beyond the array sizes stops the run (status 2), the PLOT3D
    # file holding the one mesh made before in place of an earlier file.
    bad_w = mm.Surface(1, 1, 1, 1, [0, 0, 1, 1], [0, 0, 1, 1], [1, 0, 1, 1],
                       [(0, 0, 0), (1, 0, 0), (0, 1, 0), (1, 1, 0)], (0, 1, 0, 1))
    huge = mm.Surface(1, 1, 1, 1, [0, 0, 1, 1], [0, 0, 1, 1], [1, 1, 1, 1],
                      [(0, 0, 0), (3e38, 0, 0), (0, 1, 0), (1, 1, 0)], (0, 1, 0, 1))
    ents = [
        Entity(128, HULL.params(), label="HULLA"),
        Entity(128, bad_w.params(), label="ZEROW"),
        Entity(128, huge.params(), label="HUGE"),
        Entity(128, "128,482,1,1,1,0,0,1,0,0;", label="BIG"),
    ]
    s_, g_, d_, p_, t_, _ = iges(ents)
    igs = text(s_ + g_ + d_ + p_ + t_)
    stdin = "4\n1\nfour.igs\n4\n0\n10 1 1\n0\n2 2\n1\nfour.p3d\n2\n"
    out = BANNER + MENU + HEAD4 + MENU + READ_PROMPT + read_lines(s_, g_, d_, p_, t_) + MENU
    out += HEAD4 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME + P3D
    out += " warning ... surface skipped: weights must be positive, knots non-decreasing\n"
    out += " warning ... surface skipped: a mesh point has no finite value\n"
    out += ("  stopping for insufficient array size\n\n     kk   kk   mm   mm\n"
            "   481  481    8    8\n\n     k1   k2   m1   m2\n   482    1    1    1\n")
    hull = mm.prepare(HULL, 0, 10.0, 1.0, 1.0, 0, 0, 0)
    write_case("mesh-skips-and-array-size-stop", stdin, out,
               files={"four.igs": igs, "four.p3d": "an earlier mesh file\n"},
               expected_files={"four.p3d": mm.plot3d([mm.mesh(hull, 2, 2)], 2)}, status=2)

    # The end of standard input in the mesh dialogue: exit status 1.
    write_case("mesh-end-of-input", "1\nfour.igs\n4\n0\n1 1 1\n",
               BANNER + MENU + READ_PROMPT + read_lines(s_, g_, d_, p_, t_) + MENU + HEAD4
               + IYZ + SCALES + MODE, files={"four.igs": igs}, status=1,
               stderr="standard input")


def case_refit():
    # Refit passes: the keel, whose parameter is far from arc length (an
    # inner knot at 0.4, a weight of 2), 5 by 4 with two passes along u and
    # one along v; the hull 4 by 5 spaced by a quadratic in u, closed at
    # j = 1 before its one pass along u, so that the pass measures the
    # closed points.
    igs, stdin, out = read_file(two_surfaces(), "two.igs")
    stdin += "4\n0\n1 1 1\n1\n"
    stdin += "2\nkeel refit\n0 0 0\n5 1 1 1 0 0\n4 1 1 1 0 0\n2 1\n0 0 0 0\n"
    stdin += "1\nhull refit\n0 0 0\n4 2 2 1 0 0\n5 1 1 1 0 0\n1 0\n0 0 1 0\n0\n3\nrefit.net\n6\n"
    out += HEAD4 + IYZ + SCALES + MODE + REL4 + specified(REL4, "") + REL4
    out += specified(REL4, "") + REL4 + FORMATS + FILENAME + MENU
    keel = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    hull = mm.prepare(HULL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    net = mm.network("keel refit", mm.mesh(keel, 5, 4, refit=(2, 1)))
    net += mm.network("hull refit", mm.mesh(hull, 4, 5, (0, 0, 1, 0), tu=mm.quadratic(4, 2.0),
                                            refit=(1, 0)))
    write_case("mesh-refit-passes", stdin, out, files={"two.igs": igs},
               expected_files={"refit.net": net})


def case_curve_warnings():
    # The warnings of the trimming-curve chain, each after its surface's
    # mesh, in Gridgen layout (all meshes, 3 by 2): a composite curve whose
    # first segment is a 124 (warning, the second still meshed), one of nine
    # segments, a 142 whose curve is a 124, a boundary that is a 126, inner
    # boundaries with a 142 of preference 3, and a base surface pointer that
    # names no entry.
    ents = [
        Entity(128, KEEL.params(), label="KEELB"),
        Entity(126, SEG_ARC.params(), stat="00010500"),
        Entity(124, "124,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0;"),
        Entity(102, "102,2,%d,%d;" % (ds(3), ds(2)), stat="00010500"),
        Entity(102, "102,9," + ",".join(["%d" % ds(2)] * 9) + ";", stat="00010500"),
        Entity(142, "142,0,%d,%d,0,3;" % (ds(1), ds(4)), stat="00010000"),
        Entity(142, "142,0,%d,%d,0,1;" % (ds(1), ds(5)), stat="00010000"),
        Entity(142, "142,0,%d,%d,0,1;" % (ds(1), ds(3)), stat="00010000"),
        Entity(144, "144,%d,1,0,%d;" % (ds(1), ds(6)), label="NOT126"),
        Entity(144, "144,%d,1,0,%d;" % (ds(1), ds(7)), label="NINE"),
        Entity(144, "144,%d,1,0,%d;" % (ds(1), ds(8)), label="NOT102"),
        Entity(144, "144,%d,1,0,%d;" % (ds(1), ds(2)), label="NOT142"),
        Entity(144, "144,%d,1,3,%d,0,0,0;" % (ds(1), ds(6)), label="HOLES"),
        Entity(144, "144,0,1,0,%d;" % ds(6), label="NOBASE"),
    ]
    igs, stdin, out = read_file(ents, "chain.igs")
    stdin += "5\n0\n1 1 1\n0\n3 2\n4\nchain.grd\n6\n"
    out += HEAD5 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME
    keel = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    surface = mm.gridgen(mm.mesh(keel, 3, 2))
    arc = mm.segment_points(SEG_ARC, keel, 3, 0, 0, 0)
    not126 = " warning ... segment in compound curve must be a 126 type entity\n"
    curve = not126 + mm.segment_listing(SEG_ARC, arc)
    curve_mesh = mm.gridgen(mm.segment_mesh(arc))
    out += curve
    grd = surface + curve_mesh
    out += " warning ... too many segments in compound curve\n"
    grd += surface
    out += " warning ... trimming curve must be a 102 type entity\n"
    grd += surface
    out += " warning ... trimming curve must be a 142 type entity\n"
    grd += surface
    out += " warning ... interior trimming curves not operational\n" + curve
    grd += surface + curve_mesh
    out += " warning ... surface must be a 128 type entity\n" + MENU
    # The first of them again, reversed in v alone, 4 by 3: the segment's v
    # coordinates are mirrored with the surface's.
    stdin = stdin[:-len("6\n")] + "5\n0\n1 1 1\n1\n1\nv reversed\n0 1 0\n4 1 1 1 0 0\n"
    stdin += "3 1 1 1 0 0\n0 0\n0 0 0 0\n0\n3\nchain.net\n6\n"
    out += HEAD5 + IYZ + SCALES + MODE + REL5 + specified(REL5, "") + REL5 + FORMATS + FILENAME
    keel_v = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 0, 1, 0)
    arc_v = mm.segment_points(SEG_ARC, keel_v, 4, 0, 1, 0)
    out += not126 + mm.segment_listing(SEG_ARC, arc_v) + MENU
    net = mm.network("v reversed", mm.mesh(keel_v, 4, 3))
    net += mm.network("v reversed", mm.segment_mesh(arc_v))
    write_case("mesh-trimming-curve-warnings", stdin, out, files={"chain.igs": igs},
               expected_files={"chain.grd": grd, "chain.net": net})


def case_kept_settings():
    # The mesh settings are kept from one run of option 4 to the
    # next: the second run answers the y/z exchange, the scales and the mode
    # with a slash, which leaves them as the first run set them (y and z
    # exchanged, scales 2, 1, 0.5, specified meshes), and so writes the same
    # keel mesh.
    igs, stdin, out = read_file(two_surfaces(), "two.igs")
    mesh = "2\nkeel network\n0 1 1\n5 2 2 1 0 0\n3 1 1 1 0 0\n0 0\n0 0 0 0\n0\n3\n"
    stdin += "4\n1\n2 1 0.5\n1\n" + mesh + "first.net\n"
    stdin += "4\n/\n/\n/\n" + mesh + "second.net\n6\n"
    run = HEAD4 + IYZ + SCALES + MODE + REL4 + specified(REL4, "") + REL4 + FORMATS
    run += FILENAME + MENU
    out += run + run
    keel_x = mm.prepare(KEEL, 1, 2.0, 1.0, 0.5, 0, 1, 1)
    net = mm.network("keel network", mm.mesh(keel_x, 5, 3, tu=mm.quadratic(5, 2.0)))
    write_case("mesh-settings-kept-between-runs", stdin, out, files={"two.igs": igs},
               expected_files={"first.net": net, "second.net": net})


def case_unreadable_entity():
    # A value that cannot be read in the second surface's parameter data: an
    # unhandled read error naming the IGES file, the surface's directory
    # entry and the P record that holds the value (status 1); the mesh file
    # of an earlier run stays as it was, not replaced by the first mesh.
    keel = KEEL.params().replace(",0.4,", ",0.4.0,", 1)
    ents = [Entity(128, HULL.params(), label="HULLA"), Entity(128, keel, label="KEELB")]
    s_, g_, d_, p_, t_, table = iges(ents)
    bad = next(n for n, r in enumerate(p_, 1) if "0.4.0" in r[:64])
    igs, stdin, out = read_file(ents, "bad.igs")
    stdin += "4\n0\n1 1 1\n0\n2 2\n3\nmesh.net\n6\n"
    out += HEAD4 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME
    old = "    2    2          an earlier mesh\n"
    write_case("mesh-unreadable-entity-keeps-old-file", stdin, out,
               files={"bad.igs": igs, "mesh.net": old}, expected_files={"mesh.net": old},
               status=1,
               stderr='bad.igs, entity at D %d, parameter record %d: cannot read "0.4.0"'
               % (table[1][1], bad))


# A surface of four spans in u (degree 1): a 2 by 2 mesh evaluates the
# first and the last span only, so its middle control column, whose x is
# not a number, enters no mesh point.
SPANS_PTS = [(0.25 * i, float(j), 0.0) for j in range(2) for i in range(5)]
SPANS_PTS[2] = (float("nan"), 0.0, 0.0)
SPANS = mm.Surface(4, 1, 1, 1, [0, 0, 0.25, 0.5, 0.75, 1, 1], [0, 0, 1, 1], [1.0] * 10, SPANS_PTS,
                   (0, 1, 0, 1))
# SEG_ARC with a z of 1.0E39, a valid IGES real beyond the float range.
SEG_FAR_Z = "126,2,2,0,0,1,0,0,0,0,1,1,1,1,0.8,1,1,0,0,0.6,0.5,1.0E39,1,1,0,0,1,0,0,1;"


def case_non_finite():
    # Scale and spacing answers that are not finite numbers are asked again;
    # a refused answer leaves nothing behind, so that a slash after it keeps
    # the earlier run's values.  A surface with a control point that is not a
    # number, and a trimming segment with a z beyond the float range, are
    # skipped with warnings before anything of them is written or listed.
    ents = [
        Entity(128, HULL.params(), label="HULLA"),
        Entity(128, SPANS.params(), label="NANCOL"),
        Entity(128, KEEL.params(), label="KEELB"),
        Entity(126, SEG_FAR_Z, stat="00010500"),
        Entity(126, SEG_ARC.params(), stat="00010500"),
        Entity(102, "102,2,%d,%d;" % (ds(4), ds(5)), stat="00010500"),
        Entity(142, "142,0,%d,%d,0,1;" % (ds(3), ds(6)), stat="00010000"),
        Entity(144, "144,%d,1,0,%d;" % (ds(3), ds(7)), label="TRIMK"),
    ]
    igs, stdin, out = read_file(ents, "odd.igs")
    skipped = " warning ... surface skipped: a control point is not a finite number\n"
    hull = mm.prepare(HULL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    keel = mm.prepare(KEEL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    # All meshes, network file; three scale answers refused.
    stdin += "4\n0\nnan 1 1\n1 1e39 1\n1 1 -inf\n1 1 1\n0\n2 2\n3\nall.net\n"
    out += HEAD4 + IYZ + SCALES * 4 + MODE + ALLPTS + FORMATS + FILENAME + skipped + MENU
    net = mm.network("   HULLA", mm.mesh(hull, 2, 2)) + mm.network("   KEELB", mm.mesh(keel, 2, 2))
    # One specified mesh in Gridgen layout, spacing answers refused; then the
    # same again, the scales and the mode answered by a slash after a refusal.
    spec = "1\nhull\n0 0 0\n3 1 nan 1 0 0\n3 1 1 1 0 0\n2 1 1 1 inf 0\n2 1 1 1 0 0\n0 0\n"
    spec += "0 0 0 0\n0\n4\n"
    stdin += "4\n0\n2 1 1\n1\n" + spec + "hull.grd\n"
    stdin += "4\n0\ninf 1 1\n/\n/\n" + spec + "again.grd\n"
    questions = REL4 + TITLE + FLIPS + INUM * 2 + JNUM * 2 + REFIT + CLOS + REL4 + FORMATS
    questions += FILENAME + MENU
    out += HEAD4 + IYZ + SCALES + MODE + questions
    out += HEAD4 + IYZ + SCALES * 2 + MODE + questions
    grd = mm.gridgen(mm.mesh(mm.prepare(HULL, 0, 2.0, 1.0, 1.0, 0, 0, 0), 3, 2))
    # The trimmed keel, 3 by 2: the segment with the far z is skipped, the
    # arc is listed and meshed.
    stdin += "5\n0\n1 1 1\n0\n3 2\n3\ntrim.net\n6\n"
    out += HEAD5 + IYZ + SCALES + MODE + ALLPTS + FORMATS + FILENAME
    out += " warning ... segment skipped: a control point is not a finite number\n"
    arc = mm.segment_points(SEG_ARC, keel, 3, 0, 0, 0)
    out += mm.segment_listing(SEG_ARC, arc) + MENU
    trim = mm.network("   TRIMK", mm.mesh(keel, 3, 2))
    trim += mm.network("   TRIMK", mm.segment_mesh(arc))
    write_case("mesh-values-not-finite", stdin, out, files={"odd.igs": igs},
               expected_files={"all.net": net, "hull.grd": grd, "again.grd": grd,
                               "trim.net": trim})


def case_nul_title():
    # A mesh title holding a NUL byte would reach the mesh file raw: it is
    # refused (standard error says why) and asked again.
    igs, stdin, out = read_file(two_surfaces(), "two.igs")
    stdin += "4\n0\n1 1 1\n1\n1\nhu\0ll\nhull\n0 0 0\n2 1 1 1 0 0\n2 1 1 1 0 0\n0 0\n"
    stdin += "0 0 0 0\n0\n2\nhull.dat\n6\n"
    out += HEAD4 + IYZ + SCALES + MODE + REL4 + TITLE + specified(REL4, "") + REL4 + FORMATS
    out += FILENAME + MENU
    hull = mm.prepare(HULL, 0, 1.0, 1.0, 1.0, 0, 0, 0)
    dat = "VARIABLES=x,y,z\n" + mm.tecplot_zone("hull", mm.mesh(hull, 2, 2))
    write_case("mesh-title-with-nul-is-asked-again", stdin, out, files={"two.igs": igs},
               expected_files={"hull.dat": dat},
               stderr='error: standard input: the mesh title "hu\\0ll" holds a NUL byte and is '
                      'refused')


def main():
    case_nul_title()
    case_non_finite()
    case_unreadable_entity()
    case_kept_settings()
    case_curve_warnings()
    case_refit()
    case_formats()
    case_trimmed()
    case_skips_and_stop()


if __name__ == "__main__":
    main()
