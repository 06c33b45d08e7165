#!/usr/bin/env python3
"""Reference counts for the generated brick and anvil meshes.

A second, separate model of the two meshes, written from the face tables of
the mesh design (not from the C++ code): it places every face's corners in
64-bit floats, merges vertices whose position, normal and texture coordinate
all match (squared differences below 1e-10, latest first, as the generator
does), and checks that the merged surface is closed and consistently wound.
Only the number of inner points per curved edge is computed in 32-bit float,
step by step, because the game computes it that way.

It also checks its counts against the closed forms worked out by hand
(m = points per curved edge = detail + 2):
  brick, bevel > 0:  10m + 19 vertices, 16m + 12 triangles
  brick, bevel 0:     8m + 8  vertices,  8m - 4  triangles
  anvil, bevel > 0:  14m + 29 vertices, 24m + 28 triangles (+ handle)
  anvil, bevel 0:    12m + 16 vertices, 12m - 4  triangles
  anvil, bevel 0, shrink 0: 10m + 12 vertices (the waist rows coincide)

Run:  python3 brick_mesh_counts.py > brick_mesh_counts.txt
"""
import math
import struct
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


PI32 = f32(math.pi)


def arc_detail(n, ring_detail):
    a = f32(PI32 / n)
    w = f32(2.0 * a)
    s = f32(w * ring_detail)
    r = f32(s / PI32)
    d = f32(r * 2.0)
    return max(0, int(d))  # toward zero


# --- small vector helpers (tuples) ---
def add(*vs):
    return tuple(sum(c) for c in zip(*vs))


def sub(p, q):
    return tuple(a - b for a, b in zip(p, q))


def mul(p, s):
    return tuple(a * s for a in p)


def dot(p, q):
    return sum(a * b for a, b in zip(p, q))


def cross(p, q):
    return (p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0])


def norm(p):
    m = math.sqrt(dot(p, p))
    return mul(p, 1.0 / m) if m > 1e-5 else (0.0, 0.0, 0.0)


def length(p):
    return math.sqrt(dot(p, p))


def mirror(p):
    return (-p[0], p[1], p[2])


def at(p, y):
    return (p[0], y, p[2])


def slerp(a, b, t):
    la, lb = length(a), length(b)
    if la < 1e-6 or lb < 1e-6:
        return add(a, mul(sub(b, a), t))
    ua, ub = mul(a, 1 / la), mul(b, 1 / lb)
    c = max(-1.0, min(1.0, dot(ua, ub)))
    th = math.acos(c) * t
    rel = sub(ub, mul(ua, c))
    lr = length(rel)
    direction = ua if lr <= 1e-6 else add(mul(ua, math.cos(th)), mul(rel, math.sin(th) / lr))
    return mul(direction, la + (lb - la) * t)


def arc(start, end, centre, detail):
    pts = [start]
    for i in range(1, detail + 1):
        pts.append(add(centre, slerp(sub(start, centre), sub(end, centre), i / (detail + 1))))
    pts.append(end)
    return pts


class Builder:
    def __init__(self):
        self.v, self.n, self.t, self.tri = [], [], [], []

    def vert(self, p, n, t):
        self.v.append(p)
        self.n.append(n)
        self.t.append(t)

    def quad(self, *corners):
        k = len(self.v)
        for p, n, t in corners:
            self.vert(p, n, t)
        self.tri += [(k, k + 1, k + 2), (k, k + 2, k + 3)]

    def triangle(self, *corners):
        k = len(self.v)
        for p, n, t in corners:
            self.vert(p, n, t)
        self.tri.append((k, k + 1, k + 2))

    def strip(self, P, Q, M, N, t1, t2, t3, t4):
        if not isinstance(M, list):
            M = [M] * len(P)
        if not isinstance(N, list):
            N = [N] * len(P)
        last = len(P) - 1
        for i in range(len(P)):
            f = i / last
            j = len(self.v)
            self.vert(P[i], M[i], (t1[0] + (t4[0] - t1[0]) * f, t1[1] + (t4[1] - t1[1]) * f))
            self.vert(Q[i], N[i], (t2[0] + (t3[0] - t2[0]) * f, t2[1] + (t3[1] - t2[1]) * f))
            if i > 0:
                j -= 2
                self.tri += [(j, j + 1, j + 3), (j, j + 3, j + 2)]

    def merged_count(self):
        def same(a, b):
            return sum((x - y) ** 2 for x, y in zip(a, b)) < 1e-10

        keep = list(range(len(self.v)))
        alive = [True] * len(self.v)
        for j in range(len(self.v) - 1, 0, -1):
            for i in range(j):
                if alive[i] and same(self.v[i], self.v[j]) and same(self.n[i], self.n[j]) \
                        and same(self.t[i], self.t[j]):
                    alive[j] = False
                    break
        return sum(alive)

    def closed_and_wound(self):
        key = lambda p: tuple(round(c, 5) for c in p)
        edges = {}
        volume = 0.0
        for a, b, c in self.tri:
            pa, pb, pc = self.v[a], self.v[b], self.v[c]
            volume += dot(pa, cross(pb, pc)) / 6.0
            for p, q in ((pa, pb), (pb, pc), (pc, pa)):
                e = (key(p), key(q))
                edges[e] = edges.get(e, 0) + 1
        for (p, q), count in edges.items():
            if count != 1 or edges.get((q, p), 0) != 1:
                return False, volume
        return True, volume


def frame(n, ring_detail, ri, ro, H, b, u):
    F = {}
    F["detail"] = arc_detail(n, ring_detail)
    a = math.pi / n
    S, C = math.sin(a), math.cos(a)
    F.update(a=a, S=S, C=C, ri=ri, ro=ro, H=H, b=b, u=u)
    L = lambda r, y=0.0: (-S * r, y, C * r)
    F["L"] = L
    d = norm(sub(L(ri), L(ro)))
    F["d"], F["nL"], F["nR"] = d, (d[2], 0.0, -d[0]), (-d[2], 0.0, -d[0])
    w = 2 * a
    F["Wo"], F["Wi"] = w * ro / u, w * ri / u
    F["G"], F["V"] = (ro - ri - 2 * b) / u, (H - 2 * b) / u
    F["B"] = b * 1.4142135 / u
    F["k"] = a * F["G"]
    return F


def side_points(F):
    L, d, nL, b = F["L"], F["d"], F["nL"], F["b"]
    ri, ro = F["ri"], F["ro"]
    return {
        "si": sub(L(ri), mul(d, b)),
        "so": add(L(ro), mul(d, b)),
        "fi": sub(L(ri), mul(nL, b)),
        "fo": sub(L(ro), mul(nL, b)),
        "ci": sub(sub(L(ri), mul(d, b)), mul(nL, b)),
        "co": sub(add(L(ro), mul(d, b)), mul(nL, b)),
    }


def marc(p, y, detail):
    return arc(p, mirror(p), (0.0, y, 0.0), detail)


def brick(n, ring_detail=2, ri=2.0, ro=5.0, H=1.0, b=0.05, u=2.0):
    F = frame(n, ring_detail, ri, ro, H, b, u)
    D, d, nL, nR = F["detail"], F["d"], F["nL"], F["nR"]
    Wo, Wi, G, V, B, k = (F[x] for x in ("Wo", "Wi", "G", "V", "B", "k"))
    h = side_points(F)
    P = {}
    for name in ("si", "so", "fi", "fo"):
        P[name + "1"], P[name + "2"] = at(h[name], b), at(h[name], H - b)
    for name in ("ci", "co"):
        P[name + "0"], P[name + "3"] = at(h[name], 0.0), at(h[name], H)
    for name in list(P):
        P[name + "'"] = mirror(P[name])
    A = {
        "in1": marc(P["fi1"], b, D), "in2": marc(P["fi2"], H - b, D),
        "out1": marc(P["fo1"], b, D), "out2": marc(P["fo2"], H - b, D),
        "co0": marc(P["co0"], 0, D), "ci0": marc(P["ci0"], 0, D),
        "ci3": marc(P["ci3"], H, D), "co3": marc(P["co3"], H, D),
    }
    inner = arc((d[0], 0, d[2]), (-d[0], 0, d[2]), (0, 0, 0), D)
    outer = arc((-d[0], 0, -d[2]), (d[0], 0, -d[2]), (0, 0, 0), D)
    N = {"nL": nL, "nR": nR, "down": (0, -1, 0), "up": (0, 1, 0),
         "iL": inner[0], "iR": inner[-1], "oL": outer[0], "oR": outer[-1]}
    X = Wo + 2 * B + G
    q = lambda *cs: g.quad(*[(P[p], N[nn], t) for p, nn, t in cs])
    tr = lambda *cs: g.triangle(*[(P[p], N[nn], t) for p, nn, t in cs])
    g = Builder()
    q(("si1'", "nR", (-B - G, 0)), ("si2'", "nR", (-B - G, V)), ("so2'", "nR", (-B, V)),
      ("so1'", "nR", (-B, 0)))
    q(("so1", "nL", (Wo + B, 0)), ("so2", "nL", (Wo + B, V)), ("si2", "nL", (Wo + B + G, V)),
      ("si1", "nL", (Wo + B + G, 0)))
    g.strip(A["in1"], A["in2"], inner, inner, (X, 0), (X, V), (X + Wi, V), (X + Wi, 0))
    g.strip(A["out2"], A["out1"], outer, outer, (Wo, V), (Wo, 0), (0, 0), (0, V))
    g.strip(A["co0"], A["ci0"], N["down"], N["down"], (Wo, -B), (Wo - k, -B - G), (k, -B - G),
            (0, -B))
    g.strip(A["ci3"], A["co3"], N["up"], N["up"], (Wo - k, V + B + G), (Wo, V + B), (0, V + B),
            (k, V + B + G))
    if b > 0:
        g.strip(A["ci0"], A["in1"], N["down"], inner, (X, -B), (X, 0), (X + Wi, 0), (X + Wi, -B))
        g.strip(A["out1"], A["co0"], outer, N["down"], (Wo, 0), (Wo, -B), (0, -B), (0, 0))
        g.strip(A["in2"], A["ci3"], inner, N["up"], (X, V), (X, V + B), (X + Wi, V + B),
                (X + Wi, V))
        g.strip(A["co3"], A["out2"], N["up"], outer, (Wo, V + B), (Wo, V), (0, V), (0, V + B))
        q(("co0", "down", (Wo + B, -B)), ("so1", "nL", (Wo + B, 0)),
          ("si1", "nL", (Wo + B + G, 0)), ("ci0", "down", (Wo + B + G, -B)))
        q(("fo1", "oL", (Wo, 0)), ("fo2", "oL", (Wo, V)), ("so2", "nL", (Wo + B, V)),
          ("so1", "nL", (Wo + B, 0)))
        q(("so2", "nL", (Wo + B, V + B)), ("co3", "up", (Wo, V + B)),
          ("ci3", "up", (Wo - k, V + B + G)), ("si2", "nL", (Wo + B - k, V + B + G)))
        q(("si1", "nL", (Wo + B + G, 0)), ("si2", "nL", (Wo + B + G, V)), ("fi2", "iL", (X, V)),
          ("fi1", "iL", (X, 0)))
        q(("si2'", "nR", (k - B, V + B + G)), ("ci3'", "up", (k, V + B + G)),
          ("co3'", "up", (0, V + B)), ("so2'", "nR", (-B, V + B)))
        q(("so1'", "nR", (-B, 0)), ("so2'", "nR", (-B, V)), ("fo2'", "oR", (0, V)),
          ("fo1'", "oR", (0, 0)))
        q(("ci0'", "down", (-B - G, -B)), ("si1'", "nR", (-B - G, 0)), ("so1'", "nR", (-B, 0)),
          ("co0'", "down", (-B, -B)))
        q(("fi1'", "iR", (X + Wi, 0)), ("fi2'", "iR", (X + Wi, V)),
          ("si2'", "nR", (X + B + Wi, V)), ("si1'", "nR", (X + B + Wi, 0)))
        tr(("si1", "nL", (Wo + B + G, 0)), ("fi1", "iL", (X, 0)), ("ci0", "down", (X, -B)))
        tr(("si1'", "nR", (X + B + Wi, 0)), ("ci0'", "down", (X + Wi, -B)),
           ("fi1'", "iR", (X + Wi, 0)))
        tr(("so1", "nL", (Wo + B, 0)), ("co0", "down", (Wo, -B)), ("fo1", "oL", (Wo, 0)))
        tr(("so1'", "nR", (-B, 0)), ("fo1'", "oR", (0, 0)), ("co0'", "down", (0, -B)))
        tr(("si2", "nL", (Wo + B + G, V)), ("ci3", "up", (Wo + B + G, V + B)),
           ("fi2", "iL", (X, V)))
        tr(("si2'", "nR", (X + B + Wi, V)), ("fi2'", "iR", (X + Wi, V)),
           ("ci3'", "up", (X + Wi, V + B)))
        tr(("so2", "nL", (Wo + B, V)), ("fo2", "oL", (Wo, V)), ("co3", "up", (Wo, V + B)))
        tr(("so2'", "nR", (-B, V)), ("co3'", "up", (0, V + B)), ("fo2'", "oR", (0, V)))
    return F, g


def anvil(n, ring_detail=2, ri=2.0, ro=5.0, H=1.0, b=0.05, u=2.0, rate=0.4, s=0.3):
    F = frame(n, ring_detail, ri, ro, H, b, u)
    D, d, nL, nR = F["detail"], F["d"], F["nL"], F["nR"]
    S, C, L = F["S"], F["C"], F["L"]
    Wo, Wi, G, B, k = (F[x] for x in ("Wo", "Wi", "G", "B", "k"))
    hA, M = H * rate, (ri + ro) * 0.5
    W = lambda r: L(r, hA)
    T = lambda r: (-S * r * (1 - s), H, C * r + (M - C * r) * s)
    ei, eo = norm(sub(T(ri), W(ri))), norm(sub(T(ro), W(ro)))
    nU = cross(ei, d)
    h = side_points(F)
    P = {}
    for name in ("si", "so", "fi", "fo"):
        P[name + "1"], P[name + "w"] = at(h[name], b), at(h[name], hA - b / 2)
    P["ci0"], P["co0"] = at(h["ci"], 0), at(h["co"], 0)
    P["ui"] = sub(add(W(ri), mul(ei, b / 2)), mul(d, b))
    P["uo"] = add(add(W(ro), mul(eo, b / 2)), mul(d, b))
    P["ti"] = sub(sub(T(ri), mul(ei, b)), mul(d, b))
    P["to"] = add(sub(T(ro), mul(eo, b)), mul(d, b))
    P["gi"] = sub(add(W(ri), mul(ei, b / 2)), mul(nL, b))
    P["go"] = sub(add(W(ro), mul(eo, b / 2)), mul(nL, b))
    P["hi"] = sub(sub(T(ri), mul(ei, b)), mul(nL, b))
    P["ho"] = sub(sub(T(ro), mul(eo, b)), mul(nL, b))
    P["qi"] = at(sub(sub(T(ri), mul(d, b)), mul(nL, b)), H)
    P["qo"] = at(sub(add(T(ro), mul(d, b)), mul(nL, b)), H)
    for name in list(P):
        P[name + "'"] = mirror(P[name])
    gy, hy = hA + ei[1] * b / 2, H - ei[1] * b
    A = {
        "fi1": marc(P["fi1"], b, D), "fo1": marc(P["fo1"], b, D),
        "fiw": marc(P["fiw"], hA - b / 2, D), "fow": marc(P["fow"], hA - b / 2, D),
        "gi": marc(P["gi"], gy, D), "go": marc(P["go"], gy, D),
        "hi": marc(P["hi"], hy, D), "ho": marc(P["ho"], hy, D),
        "ci0": marc(P["ci0"], 0, D), "co0": marc(P["co0"], 0, D),
        "qi": marc(P["qi"], H, D), "qo": marc(P["qo"], H, D),
    }
    li = arc((d[0], 0, d[2]), (-d[0], 0, d[2]), (0, 0, 0), D)
    lo = arc((-d[0], 0, -d[2]), (d[0], 0, -d[2]), (0, 0, 0), D)
    ui_ = cross(nL, ei)
    uo_ = cross(eo, nL)
    upi = arc(ui_, mirror(ui_), (0, 0, 0), D)
    upo = arc(uo_, mirror(uo_), (0, 0, 0), D)
    N = {"nL": nL, "nR": nR, "nU": nU, "nU'": mirror(nU), "down": (0, -1, 0), "up": (0, 1, 0),
         "iL": li[0], "iR": li[-1], "oL": lo[0], "oR": lo[-1],
         "uiL": upi[0], "uiR": upi[-1], "uoL": upo[0], "uoR": upo[-1]}
    u_ = u
    Va = (hA - 1.5 * b) / u_
    Lw = length(sub(P["fiw"], P["gi"])) / u_
    Ls = length(sub(P["ti"], P["ui"])) / u_
    Vb, Vc = Va + Lw, Va + Lw + Ls
    Vd = Vc + B
    X = Wo + 2 * B + G
    Y, Z, R = Wo + B + G, Wo + B, X + Wi + B
    g = Builder()
    q = lambda *cs: g.quad(*[(P[p], N[nn], t) for p, nn, t in cs])
    tr = lambda *cs: g.triangle(*[(P[p], N[nn], t) for p, nn, t in cs])
    q(("si1'", "nR", (-B - G, 0)), ("siw'", "nR", (-B - G, Va)), ("sow'", "nR", (-B, Va)),
      ("so1'", "nR", (-B, 0)))
    q(("ui'", "nU'", (-B - G, Vb)), ("ti'", "nU'", (-B - G, Vc)), ("to'", "nU'", (-B, Vc)),
      ("uo'", "nU'", (-B, Vb)))
    q(("so1", "nL", (Z, 0)), ("sow", "nL", (Z, Va)), ("siw", "nL", (Y, Va)), ("si1", "nL", (Y, 0)))
    q(("uo", "nU", (Z, Vb)), ("to", "nU", (Z, Vc)), ("ti", "nU", (Y, Vc)), ("ui", "nU", (Y, Vb)))
    g.strip(A["fi1"], A["fiw"], li, li, (X, 0), (X, Va), (X + Wi, Va), (X + Wi, 0))
    g.strip(A["gi"], A["hi"], upi, upi, (X, Vb), (X, Vc), (X + Wi, Vc), (X + Wi, Vb))
    g.strip(A["fow"], A["fo1"], lo, lo, (Wo, Va), (Wo, 0), (0, 0), (0, Va))
    g.strip(A["ho"], A["go"], upo, upo, (Wo, Vc), (Wo, Vb), (0, Vb), (0, Vc))
    g.strip(A["co0"], A["ci0"], N["down"], N["down"], (Wo, -B), (Wo - k, -B - G), (k, -B - G),
            (0, -B))
    g.strip(A["qi"], A["qo"], N["up"], N["up"], (Wo - k, Vd + G), (Wo, Vd), (0, Vd),
            (k, Vd + G))
    if b > 0:
        g.strip(A["ci0"], A["fi1"], N["down"], li, (X, -B), (X, 0), (X + Wi, 0), (X + Wi, -B))
        g.strip(A["fo1"], A["co0"], lo, N["down"], (Wo, 0), (Wo, -B), (0, -B), (0, 0))
        g.strip(A["hi"], A["qi"], upi, N["up"], (X, Vc), (X, Vd), (X + Wi, Vd), (X + Wi, Vc))
        g.strip(A["qo"], A["ho"], N["up"], upo, (Wo, Vd), (Wo, Vc), (0, Vc), (0, Vd))
        g.strip(A["go"], A["fow"], upo, lo, (Wo, Vb), (Wo, Va), (0, Va), (0, Vb))
        g.strip(A["fiw"], A["gi"], li, upi, (X, Va), (X, Vb), (X + Wi, Vb), (X + Wi, Va))
        q(("sow", "nL", (Z, Va)), ("uo", "nU", (Z, Vb)), ("ui", "nU", (Y, Vb)),
          ("siw", "nL", (Y, Va)))
        q(("siw'", "nR", (-B - G, Va)), ("ui'", "nU'", (-B - G, Vb)), ("uo'", "nU'", (-B, Vb)),
          ("sow'", "nR", (-B, Va)))
        q(("co0", "down", (Z, -B)), ("so1", "nL", (Z, 0)), ("si1", "nL", (Y, 0)),
          ("ci0", "down", (Y, -B)))
        q(("to", "nU", (Z, Vd)), ("qo", "up", (Wo, Vd)), ("qi", "up", (Wo - k, Vd + G)),
          ("ti", "nU", (Z - k, Vd + G)))
        q(("ti'", "nU'", (k - B, Vd + G)), ("qi'", "up", (k, Vd + G)), ("qo'", "up", (0, Vd)),
          ("to'", "nU'", (-B, Vd)))
        q(("ci0'", "down", (-B - G, -B)), ("si1'", "nR", (-B - G, 0)), ("so1'", "nR", (-B, 0)),
          ("co0'", "down", (-B, -B)))
        q(("fo1", "oL", (Wo, 0)), ("fow", "oL", (Wo, Va)), ("sow", "nL", (Z, Va)),
          ("so1", "nL", (Z, 0)))
        q(("go", "uoL", (Wo, Vb)), ("ho", "uoL", (Wo, Vc)), ("to", "nU", (Z, Vc)),
          ("uo", "nU", (Z, Vb)))
        q(("si1", "nL", (Y, 0)), ("siw", "nL", (Y, Va)), ("fiw", "iL", (X, Va)),
          ("fi1", "iL", (X, 0)))
        q(("ui", "nU", (Y, Vb)), ("ti", "nU", (Y, Vc)), ("hi", "uiL", (X, Vc)),
          ("gi", "uiL", (X, Vb)))
        q(("so1'", "nR", (-B, 0)), ("sow'", "nR", (-B, Va)), ("fow'", "oR", (0, Va)),
          ("fo1'", "oR", (0, 0)))
        q(("uo'", "nU'", (-B, Vb)), ("to'", "nU'", (-B, Vc)), ("ho'", "uoR", (0, Vc)),
          ("go'", "uoR", (0, Vb)))
        q(("fi1'", "iR", (X + Wi, 0)), ("fiw'", "iR", (X + Wi, Va)), ("siw'", "nR", (R, Va)),
          ("si1'", "nR", (R, 0)))
        q(("gi'", "uiR", (X + Wi, Vb)), ("hi'", "uiR", (X + Wi, Vc)), ("ti'", "nU'", (R, Vc)),
          ("ui'", "nU'", (R, Vb)))
        tr(("si1", "nL", (Y, 0)), ("fi1", "iL", (X, 0)), ("ci0", "down", (X, -B)))
        tr(("si1'", "nR", (R, 0)), ("ci0'", "down", (X + Wi, -B)), ("fi1'", "iR", (X + Wi, 0)))
        tr(("so1", "nL", (Z, 0)), ("co0", "down", (Wo, -B)), ("fo1", "oL", (Wo, 0)))
        tr(("so1'", "nR", (-B, 0)), ("fo1'", "oR", (0, 0)), ("co0'", "down", (0, -B)))
        tr(("ti", "nU", (Y, Vc)), ("qi", "up", (Y, Vd)), ("hi", "uiL", (X, Vc)))
        tr(("ti'", "nU'", (R, Vc)), ("hi'", "uiR", (X + Wi, Vc)), ("qi'", "up", (X + Wi, Vd)))
        tr(("to", "nU", (Z, Vc)), ("ho", "uoL", (Wo, Vc)), ("qo", "up", (Wo, Vd)))
        tr(("to'", "nU'", (-B, Vc)), ("qo'", "up", (0, Vd)), ("ho'", "uoR", (0, Vc)))
        q(("siw", "nL", (Y, Va)), ("ui", "nU", (Y, Vb)), ("gi", "uiL", (X, Vb)),
          ("fiw", "iL", (X, Va)))
        q(("fiw'", "iR", (X + Wi, Va)), ("gi'", "uiR", (X + Wi, Vb)), ("ui'", "nU'", (R, Vb)),
          ("siw'", "nR", (R, Va)))
        q(("fow", "oL", (Wo, Va)), ("go", "uoL", (Wo, Vb)), ("uo", "nU", (Z, Vb)),
          ("sow", "nL", (Z, Va)))
        q(("sow'", "nR", (-B, Va)), ("uo'", "nU'", (-B, Vb)), ("go'", "uoR", (0, Vb)),
          ("fow'", "oR", (0, Va)))
    return F, g


def formula(kind, m, bevel, shrink):
    if kind == "brick":
        return (10 * m + 19, 16 * m + 12) if bevel > 0 else (8 * m + 8, 8 * m - 4)
    if bevel > 0:
        return 14 * m + 29, 24 * m + 28
    return (10 * m + 12 if shrink == 0 else 12 * m + 16), 12 * m - 4


CASES = [
    # kind, columns, ringDetail, bevel, shrink
    ("brick", 6, 2, 0.05, None),
    ("brick", 8, 2, 0.05, None),
    ("brick", 10, 2, 0.05, None),
    ("brick", 12, 2, 0.05, None),
    ("brick", 16, 2, 0.05, None),
    ("brick", 10, 10, 0.05, None),
    ("brick", 12, 15, 0.05, None),  # float gives 5 inner points, doubles 4
    ("brick", 19, 19, 0.05, None),  # float gives 3 inner points, exact 4
    ("brick", 8, 2, 0.0, None),
    ("brick", 12, 2, 0.0, None),
    ("anvil", 6, 2, 0.05, 0.3),
    ("anvil", 8, 2, 0.05, 0.3),
    ("anvil", 12, 2, 0.05, 0.3),
    ("anvil", 16, 2, 0.05, 0.3),
    ("anvil", 10, 10, 0.05, 0.3),
    ("anvil", 8, 2, 0.05, 0.0),
    ("anvil", 8, 2, 0.0, 0.3),
    ("anvil", 8, 2, 0.0, 0.0),
]


def main():
    print("# kind columns ringDetail bevel shrink -> detail vertices triangles closed")
    print("# written by brick_mesh_counts.py; the anvil has no handle here")
    ok = True
    for kind, n, rd, bevel, shrink in CASES:
        if kind == "brick":
            F, g = brick(n, rd, b=bevel)
        else:
            F, g = anvil(n, rd, b=bevel, s=shrink)
        verts = g.merged_count()
        tris = len(g.tri)
        closed, volume = g.closed_and_wound()
        m = F["detail"] + 2
        expect = formula(kind, m, bevel, shrink)
        if (verts, tris) != expect or not closed or volume <= 0:
            ok = False
            print(f"MISMATCH {kind} n={n} rd={rd}: model {verts}/{tris} closed={closed} "
                  f"volume={volume:.4f}, by hand {expect}", file=sys.stderr)
        print(f"{kind} columns={n} ringDetail={rd} bevel={bevel} "
              f"shrink={shrink if shrink is not None else '-'} detail={F['detail']} "
              f"vertices={verts} triangles={tris} closed={int(closed)}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
