/*
 * Builds the brick mesh from radii, height and bevel, and holds the operations the anvil is built
 * with as well. A build runs in a fixed order: BeginMesh empties the working lists, MakeFrame
 * derives the shared points, normals and texture widths, the Add methods append faces, Optimize
 * merges duplicates and FinishInto copies the lists into the mesh. The lists are members, so one
 * generator builds one mesh at a time. GenerateMesh also publishes the brick's dimensions per
 * runtime, where the static readers find them.
 */
#include "puzzle/mesh/BrickMeshGenerator.h"

#include <cassert>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// The published brick geometry of one runtime.
struct BrickGeometry {
    float innerRadius = 0.0f;
    float outerRadius = 0.0f;
    float distanceFromCenter = 0.0f;
    float brickHeight = 0.0f;
    int32_t subdivisions = 0;
};

// One record per runtime, shared by its generators: the last successful GenerateMesh decides what
// the static readers return.
BrickGeometry& Geometry() { return engine::Runtime::Current().Service<BrickGeometry>(); }

// Turns the direction of `from` toward that of `to` along the great circle
// between them by the fraction t, and interpolates the length linearly.
Vector3 Slerp(const Vector3& from, const Vector3& to, float t) {
    t = Mathf::Clamp01(t);
    const float fromLength = from.Magnitude();
    const float toLength = to.Magnitude();
    // A vector of no length has no direction to turn, so the points are joined by a straight line.
    if (fromLength < 1e-6f || toLength < 1e-6f) return Vector3::Lerp(from, to, t);
    const Vector3 a = from / fromLength;
    const Vector3 b = to / toLength;
    // Rounding can take the dot product of two unit vectors slightly past 1, where acos returns
    // NaN.
    const float dot = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of b at right angles to a. Together with a it spans the plane of the turn, so a
    // cosine and a sine give the direction.
    const Vector3 across = b - a * dot;
    const float acrossLength = across.Magnitude();
    Vector3 direction = a;
    // Parallel or opposite directions leave nothing to normalise here, and the direction stays
    // that of `from`.
    if (acrossLength > 1e-6f)
        direction = a * std::cos(theta) + (across / acrossLength) * std::sin(theta);
    // From (2, 0, 0) to (0, 0, 4) at t 0.5 the angle is 45 degrees and the length 3, which gives
    // about (2.12, 0, 2.12).
    return direction * (fromLength + (toLength - fromLength) * t);
}

}  // namespace

float BrickMeshGenerator::InnerRadius() { return Geometry().innerRadius; }
float BrickMeshGenerator::OuterRadius() { return Geometry().outerRadius; }
float BrickMeshGenerator::DistanceFromCenter() { return Geometry().distanceFromCenter; }
float BrickMeshGenerator::BrickHeight() { return Geometry().brickHeight; }
int32_t BrickMeshGenerator::Subdivisions() { return Geometry().subdivisions; }

// Number of points between the two ends of a column's arc. On paper it is 4 * ringDetail /
// subdivisions, so more columns mean fewer points on each.
int32_t BrickMeshGenerator::ArcDetail(int32_t subdivisions, int32_t ringDetail) {
    // Each step is rounded to float on its own, as the game always did it:
    // with 8 columns and ringDetail 2 this is exactly 1, with others the
    // rounding decides on which side of a whole number the count falls.
    const float a = Mathf::PI / static_cast<float>(subdivisions);
    const float w = 2.0f * a;
    const float scaled = w * static_cast<float>(ringDetail);
    const float ratio = scaled / Mathf::PI;
    const float detail = ratio * 2.0f;
    const int32_t count = Mathf::ToInt(detail);
    return count < 0 ? 0 : count;
}

void BrickMeshGenerator::OnLoad() {
    // Just a report: the field keeps its value, and ArcDetail turns the negative count into 0.
    if (ringDetail < 0)
        engine::Log::Error(Name() + ": ringDetail " + std::to_string(ringDetail) +
                           " is negative; curved edges get no inner points");
}

// The first three lists run in parallel, one entry per vertex, and `triangles` indexes them, so
// they are emptied together.
void BrickMeshGenerator::ClearWorkingLists() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    triangles.clear();
}

// Derives what the brick and the anvil have in common from the column count and the generator's
// fields. The column lies symmetrically about x 0, so the left side is enough and callers mirror
// it.
BrickMeshGenerator::Frame BrickMeshGenerator::MakeFrame(int32_t n, float H) const {
    Frame f;
    f.n = n;
    f.detail = ArcDetail(n, ringDetail);
    // Half the column's angle; w is the whole. With 8 columns they are 22.5 and 45 degrees, in
    // radians.
    f.a = Mathf::PI / static_cast<float>(n);
    f.S = Mathf::Sin(f.a);
    f.C = Mathf::Cos(f.a);
    f.w = 2.0f * f.a;
    f.ri = innerRadius;
    f.ro = outerRadius;
    f.H = H;
    f.b = bevelAmount;
    f.u = uvSize;

    // Horizontal unit direction from the outer corner to the inner one along the left side.
    f.d = (f.L(f.ri) - f.L(f.ro)).Normalized();
    // d turned by a right angle, which makes it the left side's outward normal; nR is the same
    // with x negated.
    f.nL = Vector3(f.d.z, 0.0f, -f.d.x);
    f.nR = Vector3(-f.d.z, 0.0f, -f.d.x);

    // From here on lengths are divided by uvSize, which turns them into texture units. The curved
    // faces count with their arc length: 8 columns, an outer radius of 4 and uvSize 1 give about
    // 3.14.
    f.Wo = f.w * f.ro / f.u;
    f.Wi = f.w * f.ri / f.u;
    // G and V are the side face's depth and height less a bevel at each end. Radii 2 and 4 with b
    // 0.1 and uvSize 1 give a G of 1.8.
    f.G = (f.ro - f.ri - 2.0f * f.b) / f.u;
    f.V = (f.H - 2.0f * f.b) / f.u;
    // A chamfer cuts the corner diagonally, so its width is b times the square root of 2.
    f.B = f.b * 1.4142135f / f.u;
    // How far the bottom and top faces narrow at each end on the way from the outer to the inner
    // edge: half the column's angle times the depth.
    f.k = f.a * f.G;
    // The band has u 0 at the right end of the outer face. Leftward positions grow through a
    // chamfer, the left side, a chamfer and the inner face. With Wo 3, Wi 1.5, G 1 and B 0.1 the
    // values are -1.1, -0.1, 3.1, 4.1, 4.2, 5.7 and 5.8. The right side's inner edge occurs at
    // both ends of the band, where the texture is cut.
    f.uRightIn = -f.B - f.G;
    f.uRightOut = -f.B;
    f.uLeftOut = f.Wo + f.B;
    f.uLeftIn = f.Wo + f.B + f.G;
    f.uInner = f.Wo + 2.0f * f.B + f.G;
    f.uInnerEnd = f.uInner + f.Wi;
    f.uInnerRight = f.Wo + 3.0f * f.B + f.G + f.Wi;

    const Vector3 Lri = f.L(f.ri);
    const Vector3 Lro = f.L(f.ro);
    // Each corner is drawn into the brick by b: si and so along the side face, fi and fo away from
    // it, ci and co both ways.
    f.si = Lri - f.d * f.b;
    f.so = Lro + f.d * f.b;
    f.fi = Lri - f.nL * f.b;
    f.fo = Lro - f.nL * f.b;
    f.ci = Lri - f.d * f.b - f.nL * f.b;
    f.co = Lro + f.d * f.b - f.nL * f.b;

    const Vector3& d = f.d;
    // The normals turn from one side of the column to the other, in as many steps as the arcs
    // have, so each arc point has its own normal.
    f.innerNormals =
        GetArc(Vector3(d.x, 0.0f, d.z), Vector3(-d.x, 0.0f, d.z), Vector3::zero, f.detail);
    f.outerNormals =
        GetArc(Vector3(-d.x, 0.0f, -d.z), Vector3(d.x, 0.0f, -d.z), Vector3::zero, f.detail);
    return f;
}

// Starts a build, or refuses it when n is not positive, as the column angle divides by n. The
// lists are emptied either way, so a refused build leaves no faces of an earlier one behind.
bool BrickMeshGenerator::BeginMesh(engine::Mesh& mesh, int32_t n, const char* what) {
    mesh.Clear();
    ClearWorkingLists();
    // In builds with NDEBUG the assertion is gone, and the error path below handles the case.
    assert(n > 0 && "a generated mesh needs at least one column");
    if (n > 0) return true;
    engine::Log::Error(Name() + ": no " + what + " mesh for " + std::to_string(n) + " columns");
    mesh.SetName(meshName);
    return false;
}

// The triangles go in last, after the vertices they index. The working lists themselves are left
// as they are until the next build.
void BrickMeshGenerator::FinishInto(engine::Mesh& mesh) const {
    mesh.SetName(meshName);
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUv(uvs);
    mesh.SetTriangles(triangles, 0);
}

std::unique_ptr<engine::Mesh> BrickMeshGenerator::GenerateMesh(int32_t n) {
    auto mesh = std::make_unique<engine::Mesh>();
    if (!BeginMesh(*mesh, n, "brick")) return mesh;
    const float H = height.Value();
    const Frame f = MakeFrame(n, H);
    const float b = f.b;
    const Vector3& nL = f.nL;
    const Vector3& nR = f.nR;
    const Vector3 &si = f.si, &so = f.so, &fi = f.fi, &fo = f.fo, &ci = f.ci, &co = f.co;

    // The brick has four levels: the ground, b, H - b and H. With H 1 and b 0.1 the upright faces
    // run from 0.1 to 0.9 and the chamfers fill the rest.
    const float y1 = b;
    const float y2 = H - b;
    const float y3 = H;
    // The digit in each point's name is its level, 0 to 3, and a final m marks the mirrored point
    // on the right.
    const Vector3 si1 = At(si, y1), si2 = At(si, y2);
    const Vector3 so1 = At(so, y1), so2 = At(so, y2);
    const Vector3 fi1 = At(fi, y1), fi2 = At(fi, y2);
    const Vector3 fo1 = At(fo, y1), fo2 = At(fo, y2);
    const Vector3 ci0 = At(ci, 0.0f), ci3 = At(ci, y3);
    const Vector3 co0 = At(co, 0.0f), co3 = At(co, y3);
    const Vector3 si1m = Mirror(si1), si2m = Mirror(si2);
    const Vector3 so1m = Mirror(so1), so2m = Mirror(so2);
    const Vector3 fi1m = Mirror(fi1), fi2m = Mirror(fi2);
    const Vector3 fo1m = Mirror(fo1), fo2m = Mirror(fo2);
    const Vector3 ci0m = Mirror(ci0), ci3m = Mirror(ci3);
    const Vector3 co0m = Mirror(co0), co3m = Mirror(co3);

    const int32_t detail = f.detail;
    // Each arc turns about the axis at its own level and so stays horizontal. The arcs have equal
    // point counts, which lets any two be joined by a stripe.
    const Row innerArc1 = MirrorArc(fi1, y1, detail);
    const Row innerArc2 = MirrorArc(fi2, y2, detail);
    const Row outerArc1 = MirrorArc(fo1, y1, detail);
    const Row outerArc2 = MirrorArc(fo2, y2, detail);
    const Row bottomCo = MirrorArc(co0, 0.0f, detail);
    const Row bottomCi = MirrorArc(ci0, 0.0f, detail);
    const Row topCi = MirrorArc(ci3, y3, detail);
    const Row topCo = MirrorArc(co3, y3, detail);

    const Row& innerRow = f.innerNormals;
    const Row& outerRow = f.outerNormals;
    const Vector3 innerLeft = innerRow.front(), innerRight = innerRow.back();
    const Vector3 outerLeft = outerRow.front(), outerRight = outerRow.back();

    // Texture layout: the band as in Frame; the bottom face hangs below the
    // outer face and the top face stands above it.
    const float Wo = f.Wo, G = f.G, V = f.V, B = f.B, k = f.k;
    const float uRightIn = f.uRightIn, uRightOut = f.uRightOut;
    const float uLeftOut = f.uLeftOut, uLeftIn = f.uLeftIn;
    const float uInner = f.uInner, uInnerEnd = f.uInnerEnd, uInnerRight = f.uInnerRight;
    using T = Vector2;

    // 1-2. Side faces.
    AddQuad({si1m, nR, T(uRightIn, 0)}, {si2m, nR, T(uRightIn, V)}, {so2m, nR, T(uRightOut, V)},
            {so1m, nR, T(uRightOut, 0)});
    AddQuad({so1, nL, T(uLeftOut, 0)}, {so2, nL, T(uLeftOut, V)}, {si2, nL, T(uLeftIn, V)},
            {si1, nL, T(uLeftIn, 0)});
    // 3-6. Inner, outer, bottom and top faces.
    AddStripe(innerArc1, innerArc2, innerRow, innerRow, T(uInner, 0), T(uInner, V), T(uInnerEnd, V),
              T(uInnerEnd, 0));
    // The upper row comes first here and the lower row first on the inner face, so that both faces
    // are wound to look outward.
    AddStripe(outerArc2, outerArc1, outerRow, outerRow, T(Wo, V), T(Wo, 0), T(0, 0), T(0, V));
    AddStripe(bottomCo, bottomCi, down, T(Wo, -B), T(Wo - k, -B - G), T(k, -B - G), T(0, -B));
    AddStripe(topCi, topCo, up, T(Wo - k, V + B + G), T(Wo, V + B), T(0, V + B), T(k, V + B + G));

    // With no bevel the chamfers and corners would be faces without area, so the six main faces
    // make up the brick.
    if (b > 0.0f) {
        // 7-10. Chamfers along the curved edges.
        const Row downRow = GetArray(down, bottomCi.size());
        // Flat faces have one normal; it is repeated so the stripe can blend from it to the curved
        // face's row.
        const Row upRow = GetArray(up, topCi.size());
        AddStripe(bottomCi, innerArc1, downRow, innerRow, T(uInner, -B), T(uInner, 0),
                  T(uInnerEnd, 0), T(uInnerEnd, -B));
        AddStripe(outerArc1, bottomCo, outerRow, downRow, T(Wo, 0), T(Wo, -B), T(0, -B), T(0, 0));
        AddStripe(innerArc2, topCi, innerRow, upRow, T(uInner, V), T(uInner, V + B),
                  T(uInnerEnd, V + B), T(uInnerEnd, V));
        AddStripe(topCo, outerArc2, upRow, outerRow, T(Wo, V + B), T(Wo, V), T(0, V), T(0, V + B));
        // 11-18. Chamfers along the straight edges.
        AddQuad({co0, down, T(uLeftOut, -B)}, {so1, nL, T(uLeftOut, 0)}, {si1, nL, T(uLeftIn, 0)},
                {ci0, down, T(uLeftIn, -B)});
        AddQuad({fo1, outerLeft, T(Wo, 0)}, {fo2, outerLeft, T(Wo, V)}, {so2, nL, T(uLeftOut, V)},
                {so1, nL, T(uLeftOut, 0)});
        // This chamfer is laid beside the top face in the texture, so so2 and si2 get other
        // coordinates than in the side face and do not merge with those vertices.
        AddQuad({so2, nL, T(uLeftOut, V + B)}, {co3, up, T(Wo, V + B)},
                {ci3, up, T(Wo - k, V + B + G)}, {si2, nL, T(Wo + B - k, V + B + G)});
        AddQuad({si1, nL, T(uLeftIn, 0)}, {si2, nL, T(uLeftIn, V)}, {fi2, innerLeft, T(uInner, V)},
                {fi1, innerLeft, T(uInner, 0)});
        AddQuad({si2m, nR, T(k - B, V + B + G)}, {ci3m, up, T(k, V + B + G)},
                {co3m, up, T(0, V + B)}, {so2m, nR, T(-B, V + B)});
        AddQuad({so1m, nR, T(-B, 0)}, {so2m, nR, T(-B, V)}, {fo2m, outerRight, T(0, V)},
                {fo1m, outerRight, T(0, 0)});
        AddQuad({ci0m, down, T(-B - G, -B)}, {si1m, nR, T(-B - G, 0)}, {so1m, nR, T(-B, 0)},
                {co0m, down, T(-B, -B)});
        AddQuad({fi1m, innerRight, T(uInnerEnd, 0)}, {fi2m, innerRight, T(uInnerEnd, V)},
                {si2m, nR, T(uInnerRight, V)}, {si1m, nR, T(uInnerRight, 0)});
        // 19. Corners.
        AddBottomCorners(f);
        AddTriangle({si2, nL, T(uLeftIn, V)}, {ci3, up, T(uLeftIn, V + B)},
                    {fi2, innerLeft, T(uInner, V)});
        // The last two points are exchanged compared with the left corner, since the mirror image
        // would otherwise face inward.
        AddTriangle({si2m, nR, T(uInnerRight, V)}, {fi2m, innerRight, T(uInnerEnd, V)},
                    {ci3m, up, T(uInnerEnd, V + B)});
        AddTriangle({so2, nL, T(uLeftOut, V)}, {fo2, outerLeft, T(Wo, V)}, {co3, up, T(Wo, V + B)});
        AddTriangle({so2m, nR, T(-B, V)}, {co3m, up, T(0, V + B)}, {fo2m, outerRight, T(0, V)});
    }

    // Must precede FinishInto, as it edits the working lists. Each face has appended its own
    // corners, so neighbours share many equal vertices at this point.
    Optimize();
    FinishInto(*mesh);

    // Published only after a complete build; a refused column count leaves the previous values in
    // place. The distance from the centre is the middle of the brick: radii 2 and 4 give 3.
    BrickGeometry& geometry = Geometry();
    geometry.innerRadius = innerRadius;
    geometry.outerRadius = outerRadius;
    geometry.distanceFromCenter = (outerRadius + innerRadius) * 0.5f;
    geometry.brickHeight = H;
    geometry.subdivisions = n;
    vertexCount = mesh->VertexCount();
    return mesh;
}

// Builds both meshes one after the other through the same working lists, then hands their
// ownership to the mesh variable. Without a variable the two are destroyed on return, though the
// brick's geometry has been published by then.
void BrickMeshGenerator::GenerateMeshes(int32_t n) {
    std::unique_ptr<engine::Mesh> brick = GenerateMesh(n);
    std::unique_ptr<engine::Mesh> anvil = GenerateAnvilMesh(n);
    MeshVariable* target = variable.Get();
    if (target == nullptr) {
        engine::Log::Error(Name() + ": no mesh variable to store the generated meshes in");
        return;
    }
    target->SetBrickMesh(std::move(brick));
    target->SetAnvilMesh(std::move(anvil));
}

void BrickMeshGenerator::GenerateMeshes() { GenerateMeshes(subdivisions); }

// Building operations ---------------------------------------------------------

BrickMeshGenerator::Row BrickMeshGenerator::GetArc(const Vector3& start, const Vector3& end,
                                                   const Vector3& centre, int32_t detail) {
    // `detail` counts the points between the ends, so a row has two more. With detail 3 the inner
    // points lie at 1/4, 1/2 and 3/4 of the turn.
    const int32_t inner = detail < 0 ? 0 : detail;
    Row points(static_cast<std::size_t>(inner) + 2);
    // The ends are copied, not computed, so they equal the corner points that neighbouring faces
    // use and can be merged with them.
    points.front() = start;
    points.back() = end;
    const Vector3 from = start - centre;
    const Vector3 to = end - centre;
    for (int32_t i = 1; i <= inner; ++i)
        points[static_cast<std::size_t>(i)] =
            centre + Slerp(from, to, static_cast<float>(i) / static_cast<float>(inner + 1));
    return points;
}

BrickMeshGenerator::Row BrickMeshGenerator::MirrorArc(const Vector3& start, float centreY,
                                                      int32_t detail) {
    // Start and end are equally far from the axis, so the points keep one radius. The arc is level
    // when centreY is the start's own height.
    return GetArc(start, Mirror(start), Vector3(0.0f, centreY, 0.0f), detail);
}

void BrickMeshGenerator::AddQuad(const Corner& c1, const Corner& c2, const Corner& c3,
                                 const Corner& c4) {
    // Index of the first new vertex, read before anything is appended.
    const auto k = static_cast<int32_t>(vertices.size());
    for (const Corner* c : {&c1, &c2, &c3, &c4}) {
        vertices.push_back(c->p);
        normals.push_back(c->n);
        uvs.push_back(c->t);
    }
    // The two triangles share the diagonal from the first to the third corner, so the corners must
    // be given in order around the face. With k 8 they are 8, 9, 10 and 8, 10, 11.
    triangles.insert(triangles.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

void BrickMeshGenerator::AddTriangle(const Corner& c1, const Corner& c2, const Corner& c3) {
    const auto k = static_cast<int32_t>(vertices.size());
    for (const Corner* c : {&c1, &c2, &c3}) {
        vertices.push_back(c->p);
        normals.push_back(c->n);
        uvs.push_back(c->t);
    }
    triangles.insert(triangles.end(), {k, k + 1, k + 2});
}

// Closes the four lower corners where three chamfers meet. It has no bevel test of its own; both
// callers use it inside their b > 0 branch.
void BrickMeshGenerator::AddBottomCorners(const Frame& f) {
    const float b = f.b, B = f.B, Wo = f.Wo;
    // The same expressions as in the callers, so these corners match the vertices of the adjoining
    // chamfers.
    const Vector3 si1 = At(f.si, b), so1 = At(f.so, b), fi1 = At(f.fi, b), fo1 = At(f.fo, b);
    const Vector3 ci0 = At(f.ci, 0.0f), co0 = At(f.co, 0.0f);
    const Vector3 innerLeft = f.innerNormals.front(), innerRight = f.innerNormals.back();
    const Vector3 outerLeft = f.outerNormals.front(), outerRight = f.outerNormals.back();
    using T = Vector2;
    AddTriangle({si1, f.nL, T(f.uLeftIn, 0)}, {fi1, innerLeft, T(f.uInner, 0)},
                {ci0, down, T(f.uInner, -B)});
    AddTriangle({Mirror(si1), f.nR, T(f.uInnerRight, 0)}, {Mirror(ci0), down, T(f.uInnerEnd, -B)},
                {Mirror(fi1), innerRight, T(f.uInnerEnd, 0)});
    AddTriangle({so1, f.nL, T(f.uLeftOut, 0)}, {co0, down, T(Wo, -B)}, {fo1, outerLeft, T(Wo, 0)});
    AddTriangle({Mirror(so1), f.nR, T(-B, 0)}, {Mirror(fo1), outerRight, T(0, 0)},
                {Mirror(co0), down, T(0, -B)});
}

// Joins two rows of equal length by a band of quads. t1 and t4 are the texture coordinates at the
// start and end of the first row, t2 and t3 those of the second, and points between are spaced
// evenly by index.
void BrickMeshGenerator::AddStripe(const Row& first, const Row& second, const Row& firstNormals,
                                   const Row& secondNormals, const Vector2& t1, const Vector2& t2,
                                   const Vector2& t3, const Vector2& t4) {
    assert(first.size() == second.size() && first.size() == firstNormals.size() &&
           first.size() == secondNormals.size() && !first.empty());
    const std::size_t length = first.size();
    vertices.push_back(first[0]);
    normals.push_back(firstNormals[0]);
    uvs.push_back(t1);
    vertices.push_back(second[0]);
    normals.push_back(secondNormals[0]);
    uvs.push_back(t2);
    for (std::size_t i = 1; i < length; ++i) {
        // A single-point row never gets here, so the divisor is at least 1.
        const float f = Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(length - 1));
        // Vertices alternate between the rows, so the previous pair starts two before the end. It
        // has to be read before the new pair is appended.
        const auto j = static_cast<int32_t>(vertices.size()) - 2;  // first[i - 1]
        vertices.push_back(first[i]);
        normals.push_back(firstNormals[i]);
        uvs.push_back(t1 + (t4 - t1) * f);
        vertices.push_back(second[i]);
        normals.push_back(secondNormals[i]);
        uvs.push_back(t2 + (t3 - t2) * f);
        // With j 0 the quad is 0, 1, 3 and 0, 3, 2: the even indices are the first row's and the
        // odd ones the second's.
        triangles.insert(triangles.end(), {j, j + 1, j + 3, j, j + 3, j + 2});
    }
}

void BrickMeshGenerator::AddStripe(const Row& first, const Row& second, const Vector3& normal,
                                   const Vector2& t1, const Vector2& t2, const Vector2& t3,
                                   const Vector2& t4) {
    const Row same = GetArray(normal, first.size());
    AddStripe(first, second, same, same, t1, t2, t3, t4);
}

BrickMeshGenerator::Row BrickMeshGenerator::GetArray(const Vector3& element, std::size_t length) {
    return Row(length, element);
}

void BrickMeshGenerator::AddMesh(const engine::Mesh& mesh, std::vector<int32_t>& list,
                                 const Vector3& offset, const engine::Quaternion& rotation,
                                 const Vector3& scale) {
    // The added mesh counts its vertices from 0, so its indices are shifted by the number already
    // in the lists.
    const auto k = static_cast<int32_t>(vertices.size());
    const auto& from = mesh.Vertices();
    const auto& fromNormals = mesh.Normals();
    const auto& fromUv = mesh.Uv();
    for (std::size_t i = 0; i < from.size(); ++i) {
        vertices.push_back(offset + rotation * Vector3::Scale(from[i], scale));
        // A mesh without normals or texture coordinates gets zeros, so the
        // working lists stay one entry per vertex.
        normals.push_back(i < fromNormals.size() ? rotation * fromNormals[i] : Vector3::zero);
        uvs.push_back(i < fromUv.size() ? fromUv[i] : Vector2::zero);
    }
    // The source's submeshes are joined in the caller's list; `triangles` is not touched.
    for (int32_t s = 0; s < mesh.SubMeshCount(); ++s)
        for (int32_t index : mesh.GetTriangles(s)) list.push_back(index + k);
}

// Merges vertices whose position, normal and texture coordinates are all equal, keeping the lowest
// index. Vertices that differ in normal or texture coordinates stay apart, which preserves hard
// edges and texture cuts. It compares pairs, so the time grows at least with the square of the
// vertex count.
void BrickMeshGenerator::Optimize() {
    // Going from the end, an erase moves only vertices that have been dealt with already.
    for (auto j = static_cast<int32_t>(vertices.size()) - 1; j >= 1; --j) {
        const auto uj = static_cast<std::size_t>(j);
        for (int32_t i = 0; i < j; ++i) {
            const auto ui = static_cast<std::size_t>(i);
            if (vertices[ui] != vertices[uj] || normals[ui] != normals[uj] || uvs[ui] != uvs[uj])
                continue;
            // Redirects the duplicate and closes the gap it leaves. With i 2 and j 5, index 5
            // becomes 2, 7 becomes 6 and 4 stays.
            for (int32_t& index : triangles) {
                if (index == j)
                    index = i;
                else if (index > j)
                    --index;
            }
            vertices.erase(vertices.begin() + j);
            normals.erase(normals.begin() + j);
            uvs.erase(uvs.begin() + j);
            // Vertex j is gone, so the search for its twin ends here.
            break;
        }
    }
}
