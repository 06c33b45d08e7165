// BrickMeshGenerator::GenerateAnvilMesh: the press brick's anvil, a
// brick-shaped lower block up to the waist height hA with a tapered upper
// block on top, built with the brick's operations and texture layout.
#include <memory>

#include "puzzle/mesh/BrickMeshGenerator.h"

using engine::Vector2;
using engine::Vector3;

std::unique_ptr<engine::Mesh> BrickMeshGenerator::GenerateAnvilMesh(int32_t n) {
    auto mesh = std::make_unique<engine::Mesh>();
    // For a column count of zero or less the caller gets an empty, named mesh rather than null,
    // and anvilVertexCount keeps its earlier value.
    if (!BeginMesh(*mesh, n, "anvil")) return mesh;
    const float H = height.Value();
    const Frame f = MakeFrame(n, H);
    const float b = f.b;
    const float halfB = b * 0.5f;
    const Vector3& d = f.d;
    const Vector3& nL = f.nL;
    const Vector3& nR = f.nR;

    // The waist height is a share of the whole: with height 2 and a rate of 0.25 the lower block
    // ends at 0.5.
    const float hA = H * anvilHeighRate;
    const float M = (f.ri + f.ro) * 0.5f;
    const float s = anvilShrink;
    // The upper block's corners: W on the waist, T on the top face, pulled
    // toward (x 0, z M) by s.
    const auto W = [&](float r) { return f.L(r, hA); };
    // s blends each top corner toward the middle of the block. With M 4 and s 0.25, a corner at z
    // 3 moves to 3.25 and one at z 5 to 4.75, while x shrinks to three quarters. With s 0 the
    // upper block is straight; with s 1 its top shrinks to a point.
    const auto T = [&](float r) {
        return Vector3(-f.S * r * (1.0f - s), H, f.C * r + (M - f.C * r) * s);
    };
    // Unit directions up the slanted inner and outer edges. The bevel is measured along them, so
    // the inset points below stay on the slanted faces.
    const Vector3 ei = (T(f.ri) - W(f.ri)).Normalized();
    const Vector3 eo = (T(f.ro) - W(f.ro)).Normalized();
    // Normal of the slanted left side. For an upright edge, ei is (0, 1, 0) and the product is
    // (d.z, 0, -d.x), which is nL; the order of the operands makes it point outward.
    const Vector3 nU = Vector3::Cross(ei, d);
    const Vector3 nUm = Mirror(nU);

    // Lower block points (horizontal positions as for the brick).
    const Vector3 &si = f.si, &so = f.so, &fi = f.fi, &fo = f.fo, &ci = f.ci, &co = f.co;
    // The waist chamfer takes half a bevel on each side of hA. With hA 1 and b 0.2 the lower faces
    // stop at 0.9, and the upper ones start 0.1 further along the slanted edge.
    const float yW = hA - halfB;
    const Vector3 si1 = At(si, b), so1 = At(so, b), fi1 = At(fi, b), fo1 = At(fo, b);
    const Vector3 ci0 = At(ci, 0.0f), co0 = At(co, 0.0f);
    const Vector3 siw = At(si, yW), sow = At(so, yW), fiw = At(fi, yW), fow = At(fo, yW);
    // Upper block points.
    const Vector3 ui = W(f.ri) + ei * halfB - d * b;
    // Side face corners step along d, and the points from gi on step along nL, because the side
    // faces and the curved faces each give up b at the edge they share. Along the slant they start
    // half a bevel above the waist and end a full bevel below the top.
    const Vector3 uo = W(f.ro) + eo * halfB + d * b;
    const Vector3 ti = T(f.ri) - ei * b - d * b;
    const Vector3 to = T(f.ro) - eo * b + d * b;
    const Vector3 gi = W(f.ri) + ei * halfB - nL * b;
    const Vector3 go = W(f.ro) + eo * halfB - nL * b;
    const Vector3 hi = T(f.ri) - ei * b - nL * b;
    const Vector3 ho = T(f.ro) - eo * b - nL * b;
    // Corners of the top face, drawn in by b from both the side and the curved edge, as ci and co
    // are for the bottom face.
    const Vector3 qi = At(T(f.ri) - d * b - nL * b, H);
    const Vector3 qo = At(T(f.ro) + d * b - nL * b, H);

    // The right half is taken from the left by mirroring, so the two sides cannot drift apart when
    // a point above changes.
    const Vector3 si1m = Mirror(si1), so1m = Mirror(so1), fi1m = Mirror(fi1), fo1m = Mirror(fo1);
    const Vector3 ci0m = Mirror(ci0), co0m = Mirror(co0);
    const Vector3 siwm = Mirror(siw), sowm = Mirror(sow), fiwm = Mirror(fiw), fowm = Mirror(fow);
    const Vector3 uim = Mirror(ui), uom = Mirror(uo), tim = Mirror(ti), tom = Mirror(to);
    const Vector3 gim = Mirror(gi), gom = Mirror(go), him = Mirror(hi), hom = Mirror(ho);
    const Vector3 qim = Mirror(qi), qom = Mirror(qo);

    // Arcs; the outer upper arcs turn about the centres of the inner ones.
    const int32_t detail = f.detail;
    const Row fi1Arc = MirrorArc(fi1, b, detail);
    const Row fo1Arc = MirrorArc(fo1, b, detail);
    const Row fiwArc = MirrorArc(fiw, yW, detail);
    const Row fowArc = MirrorArc(fow, yW, detail);
    // This is the height of gi itself, because nL is horizontal, so the inner arc turns about a
    // centre on its own level. hCentre does the same for hi.
    const float gCentre = hA + ei.y * halfB;
    const Row giArc = MirrorArc(gi, gCentre, detail);
    const Row goArc = MirrorArc(go, gCentre, detail);
    const float hCentre = H - ei.y * b;
    const Row hiArc = MirrorArc(hi, hCentre, detail);
    const Row hoArc = MirrorArc(ho, hCentre, detail);
    const Row ci0Arc = MirrorArc(ci0, 0.0f, detail);
    const Row co0Arc = MirrorArc(co0, 0.0f, detail);
    const Row qiArc = MirrorArc(qi, H, detail);
    const Row qoArc = MirrorArc(qo, H, detail);

    // Normal rows (the upper ones are not renormalised).
    const Row& lowerInner = f.innerNormals;
    const Row& lowerOuter = f.outerNormals;
    // The cross products are taken in opposite order so that the inner normal points toward the
    // axis and the outer one away from it. For upright edges they come to d and -d, the same
    // starts as the lower rows.
    const Vector3 upperInnerStart = Vector3::Cross(nL, ei);
    const Vector3 upperOuterStart = Vector3::Cross(eo, nL);
    // Directions are being turned here, not points, hence the zero centre.
    const Row upperInner = GetArc(upperInnerStart, Mirror(upperInnerStart), Vector3::zero, detail);
    const Row upperOuter = GetArc(upperOuterStart, Mirror(upperOuterStart), Vector3::zero, detail);
    // The end normals of each row are reused by the vertical edge chamfers and the corners, so
    // shading runs on smoothly from the curved faces.
    const Vector3 innerLeft = lowerInner.front(), innerRight = lowerInner.back();
    const Vector3 outerLeft = lowerOuter.front(), outerRight = lowerOuter.back();
    const Vector3 upperInnerLeft = upperInner.front(), upperInnerRight = upperInner.back();
    const Vector3 upperOuterLeft = upperOuter.front(), upperOuterRight = upperOuter.back();

    // Texture layout: the brick's u coordinates; the band's heights follow
    // the lower block, the waist chamfer and the upper block.
    const float Wo = f.Wo, G = f.G, B = f.B, k = f.k, u = f.u;
    // The lower faces run from b up to hA - b / 2, which is hA - 1.5 * b. With hA 1, b 0.1 and u 1
    // that gives 0.85.
    const float Va = (hA - 1.5f * b) / u;
    // The waist and slant lengths are measured at the inner edge and used for the outer faces too,
    // so the bands of neighbouring faces meet at the same v: Va to Vb is the waist, Vb to Vc the
    // upper block, Vc to Vd the top chamfer.
    const float Lw = (fiw - gi).Magnitude() / u;
    const float Ls = (ti - ui).Magnitude() / u;
    const float Vb = Va + Lw;
    const float Vc = Vb + Ls;
    const float Vd = Vc + B;
    const float uRightIn = f.uRightIn, uRightOut = f.uRightOut;
    const float uLeftOut = f.uLeftOut, uLeftIn = f.uLeftIn;
    const float uInner = f.uInner, uInnerEnd = f.uInnerEnd, uInnerRight = f.uInnerRight;
    using TC = Vector2;

    // 1-4. Side faces, lower and upper.
    AddQuad({si1m, nR, TC(uRightIn, 0)}, {siwm, nR, TC(uRightIn, Va)},
            {sowm, nR, TC(uRightOut, Va)}, {so1m, nR, TC(uRightOut, 0)});
    AddQuad({uim, nUm, TC(uRightIn, Vb)}, {tim, nUm, TC(uRightIn, Vc)},
            {tom, nUm, TC(uRightOut, Vc)}, {uom, nUm, TC(uRightOut, Vb)});
    AddQuad({so1, nL, TC(uLeftOut, 0)}, {sow, nL, TC(uLeftOut, Va)}, {siw, nL, TC(uLeftIn, Va)},
            {si1, nL, TC(uLeftIn, 0)});
    AddQuad({uo, nU, TC(uLeftOut, Vb)}, {to, nU, TC(uLeftOut, Vc)}, {ti, nU, TC(uLeftIn, Vc)},
            {ui, nU, TC(uLeftIn, Vb)});
    // 5-10. Inner, outer, bottom and top faces.
    AddStripe(fi1Arc, fiwArc, lowerInner, lowerInner, TC(uInner, 0), TC(uInner, Va),
              TC(uInnerEnd, Va), TC(uInnerEnd, 0));
    AddStripe(giArc, hiArc, upperInner, upperInner, TC(uInner, Vb), TC(uInner, Vc),
              TC(uInnerEnd, Vc), TC(uInnerEnd, Vb));
    // The outer faces pass their upper row first, the inner ones their lower row. The two look in
    // opposite directions, and swapping the rows turns the winding round.
    AddStripe(fowArc, fo1Arc, lowerOuter, lowerOuter, TC(Wo, Va), TC(Wo, 0), TC(0, 0), TC(0, Va));
    AddStripe(hoArc, goArc, upperOuter, upperOuter, TC(Wo, Vc), TC(Wo, Vb), TC(0, Vb), TC(0, Vc));
    // The inner row is shorter by k at both ends, which makes the bottom and top faces trapezoids
    // in the texture.
    AddStripe(co0Arc, ci0Arc, down, TC(Wo, -B), TC(Wo - k, -B - G), TC(k, -B - G), TC(0, -B));
    AddStripe(qiArc, qoArc, up, TC(Wo - k, Vd + G), TC(Wo, Vd), TC(0, Vd), TC(k, Vd + G));

    // Without a bevel the inset points fall together, the waist's included, and the faces above
    // already meet; the chamfers would have no area.
    if (b > 0.0f) {
        // AddStripe needs a normal for each point of a row, so the flat faces' normals are
        // repeated to the arcs' length.
        const Row downRow = GetArray(down, ci0Arc.size());
        const Row upRow = GetArray(up, qiArc.size());
        // 11-16. Chamfers along the curved edges, the waist's included.
        AddStripe(ci0Arc, fi1Arc, downRow, lowerInner, TC(uInner, -B), TC(uInner, 0),
                  TC(uInnerEnd, 0), TC(uInnerEnd, -B));
        AddStripe(fo1Arc, co0Arc, lowerOuter, downRow, TC(Wo, 0), TC(Wo, -B), TC(0, -B), TC(0, 0));
        AddStripe(hiArc, qiArc, upperInner, upRow, TC(uInner, Vc), TC(uInner, Vd),
                  TC(uInnerEnd, Vd), TC(uInnerEnd, Vc));
        AddStripe(qoArc, hoArc, upRow, upperOuter, TC(Wo, Vd), TC(Wo, Vc), TC(0, Vc), TC(0, Vd));
        // Joins the two blocks at the waist: the normals pass from the slanted row to the upright
        // one, which shades the kink as a rounded edge.
        AddStripe(goArc, fowArc, upperOuter, lowerOuter, TC(Wo, Vb), TC(Wo, Va), TC(0, Va),
                  TC(0, Vb));
        AddStripe(fiwArc, giArc, lowerInner, upperInner, TC(uInner, Va), TC(uInner, Vb),
                  TC(uInnerEnd, Vb), TC(uInnerEnd, Va));
        // 17-18. Waist sides.
        AddQuad({sow, nL, TC(uLeftOut, Va)}, {uo, nU, TC(uLeftOut, Vb)}, {ui, nU, TC(uLeftIn, Vb)},
                {siw, nL, TC(uLeftIn, Va)});
        AddQuad({siwm, nR, TC(uRightIn, Va)}, {uim, nUm, TC(uRightIn, Vb)},
                {uom, nUm, TC(uRightOut, Vb)}, {sowm, nR, TC(uRightOut, Va)});
        // 19-22. Chamfers of the bottom and top side edges.
        AddQuad({co0, down, TC(uLeftOut, -B)}, {so1, nL, TC(uLeftOut, 0)},
                {si1, nL, TC(uLeftIn, 0)}, {ci0, down, TC(uLeftIn, -B)});
        // The top side chamfers lie beside the top face in the texture, whereas the bottom ones
        // lie under the side faces. That is why to and ti have other coordinates here than in
        // their side face, and stay separate vertices there.
        AddQuad({to, nU, TC(uLeftOut, Vd)}, {qo, up, TC(Wo, Vd)}, {qi, up, TC(Wo - k, Vd + G)},
                {ti, nU, TC(Wo + B - k, Vd + G)});
        AddQuad({tim, nUm, TC(k - B, Vd + G)}, {qim, up, TC(k, Vd + G)}, {qom, up, TC(0, Vd)},
                {tom, nUm, TC(-B, Vd)});
        AddQuad({ci0m, down, TC(-B - G, -B)}, {si1m, nR, TC(-B - G, 0)}, {so1m, nR, TC(-B, 0)},
                {co0m, down, TC(-B, -B)});
        // 23-30. Chamfers of the vertical edges, lower and upper.
        AddQuad({fo1, outerLeft, TC(Wo, 0)}, {fow, outerLeft, TC(Wo, Va)},
                {sow, nL, TC(uLeftOut, Va)}, {so1, nL, TC(uLeftOut, 0)});
        // Each of these strips goes from a curved face's end normal to the side's normal, so the
        // light turns the edge gradually.
        AddQuad({go, upperOuterLeft, TC(Wo, Vb)}, {ho, upperOuterLeft, TC(Wo, Vc)},
                {to, nU, TC(uLeftOut, Vc)}, {uo, nU, TC(uLeftOut, Vb)});
        AddQuad({si1, nL, TC(uLeftIn, 0)}, {siw, nL, TC(uLeftIn, Va)},
                {fiw, innerLeft, TC(uInner, Va)}, {fi1, innerLeft, TC(uInner, 0)});
        AddQuad({ui, nU, TC(uLeftIn, Vb)}, {ti, nU, TC(uLeftIn, Vc)},
                {hi, upperInnerLeft, TC(uInner, Vc)}, {gi, upperInnerLeft, TC(uInner, Vb)});
        AddQuad({so1m, nR, TC(-B, 0)}, {sowm, nR, TC(-B, Va)}, {fowm, outerRight, TC(0, Va)},
                {fo1m, outerRight, TC(0, 0)});
        AddQuad({uom, nUm, TC(-B, Vb)}, {tom, nUm, TC(-B, Vc)}, {hom, upperOuterRight, TC(0, Vc)},
                {gom, upperOuterRight, TC(0, Vb)});
        AddQuad({fi1m, innerRight, TC(uInnerEnd, 0)}, {fiwm, innerRight, TC(uInnerEnd, Va)},
                {siwm, nR, TC(uInnerRight, Va)}, {si1m, nR, TC(uInnerRight, 0)});
        AddQuad({gim, upperInnerRight, TC(uInnerEnd, Vb)},
                {him, upperInnerRight, TC(uInnerEnd, Vc)}, {tim, nUm, TC(uInnerRight, Vc)},
                {uim, nUm, TC(uInnerRight, Vb)});
        // 31. Corners: the brick's four bottom ones, then the top ones.
        AddBottomCorners(f);
        AddTriangle({ti, nU, TC(uLeftIn, Vc)}, {qi, up, TC(uLeftIn, Vd)},
                    {hi, upperInnerLeft, TC(uInner, Vc)});
        // The mirrored corner lists its last two points the other way round, because mirroring
        // reverses the winding.
        AddTriangle({tim, nUm, TC(uInnerRight, Vc)}, {him, upperInnerRight, TC(uInnerEnd, Vc)},
                    {qim, up, TC(uInnerEnd, Vd)});
        AddTriangle({to, nU, TC(uLeftOut, Vc)}, {ho, upperOuterLeft, TC(Wo, Vc)},
                    {qo, up, TC(Wo, Vd)});
        AddTriangle({tom, nUm, TC(-B, Vc)}, {qom, up, TC(0, Vd)},
                    {hom, upperOuterRight, TC(0, Vc)});
        // 32. Waist corners.
        AddQuad({siw, nL, TC(uLeftIn, Va)}, {ui, nU, TC(uLeftIn, Vb)},
                {gi, upperInnerLeft, TC(uInner, Vb)}, {fiw, innerLeft, TC(uInner, Va)});
        // The waist corners have four points instead of three, since the chamfer crosses from the
        // lower block's vertical edge to the upper one's.
        AddQuad({fiwm, innerRight, TC(uInnerEnd, Va)}, {gim, upperInnerRight, TC(uInnerEnd, Vb)},
                {uim, nUm, TC(uInnerRight, Vb)}, {siwm, nR, TC(uInnerRight, Va)});
        AddQuad({fow, outerLeft, TC(Wo, Va)}, {go, upperOuterLeft, TC(Wo, Vb)},
                {uo, nU, TC(uLeftOut, Vb)}, {sow, nL, TC(uLeftOut, Va)});
        AddQuad({sowm, nR, TC(-B, Va)}, {uom, nUm, TC(-B, Vb)}, {gom, upperOuterRight, TC(0, Vb)},
                {fowm, outerRight, TC(0, Va)});
    }

    // The body's duplicates merge; the handle's vertices are kept as they are.
    Optimize();
    // The handle gets its own index list and is added after Optimize, which renumbers `triangles`
    // alone. Merging vertices later would leave the handle's indices pointing at the wrong ones.
    std::vector<int32_t> handleTriangles;
    const engine::Mesh* handle = handleMesh.Get();
    // The handle stands on the middle of the top face, at mid radius, a quarter turn about the
    // vertical axis. Without a handle mesh the anvil keeps a single submesh.
    if (handle != nullptr)
        AddMesh(*handle, handleTriangles, Vector3(0.0f, H, M),
                engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one);

    FinishInto(*mesh);
    if (handle != nullptr) {
        // FinishInto has stored the vertices of both parts but just the body's triangles, as
        // submesh 0; the handle's go into submesh 1.
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles(std::move(handleTriangles), 1);
    }
    // Counts the handle's vertices too. Unlike GenerateMesh, this method leaves the published
    // geometry alone.
    anvilVertexCount = mesh->VertexCount();
    return mesh;
}
