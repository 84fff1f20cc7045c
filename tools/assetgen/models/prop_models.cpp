/*
 * Turns the level's other shapes, from the ground and bridge to the key and statue, into model
 * directories. Each generator builds its meshes and names its materials, then hands both to
 * writeModel, which writes the OBJ, the MTL and the painted textures. The statue goes further and
 * adds coarser meshes that share the first model's materials.
 */
#include "app/game/statue_detail.h"
#include "assetgen/geometry/obj_writer.h"
#include "assetgen/geometry/prop_shapes.h"
#include "assetgen/geometry/statue_shape.h"
#include "assetgen/models/level_models.h"
#include "assetgen/textures/surface_textures.h"
#include "level/centre_geometry.h"

namespace assetgen {
namespace {

using namespace vantreval::level; // the centre's pieces, built as the game builds them

struct TexturedMaterial {
    ObjMaterial material; // maps are named after `texture` below
    std::string texture;  // base name of the PNGs beside the model
    // Called with `size` only when the textures are written, so listing a material costs no
    // painting.
    SurfaceTexture (*paint)(int size);
    int size;
};

// Writes <name>.obj and <name>.mtl into geometry/<name>/ with the textures.
bool writeModel(const GeneratorContext& context, const std::string& name,
                const std::vector<MeshData>& meshes, std::vector<TexturedMaterial> materials,
                ColourEncoding encoding) {
    const std::string dir = "geometry/" + name + "/";
    std::vector<ObjMaterial> mtl;
    // The list is taken by value because the map names are filled in here: "planks" gives
    // planks.png and planks_normal.png.
    for (auto& m : materials) {
        m.material.diffuseMap = m.texture + ".png";
        m.material.normalMap = m.texture + "_normal.png";
        mtl.push_back(m.material);
    }
    if (!writeAssetFile(context, dir + name + ".obj", objText(meshes, name + ".mtl")) ||
        !writeAssetFile(context, dir + name + ".mtl", mtlText(mtl)))
        return false;
    // Textures come last, so a failed OBJ or MTL returns before any painting is done.
    for (const auto& m : materials)
        if (!writeSurfaceTexture(context, dir + m.texture, m.paint(m.size), encoding)) return false;
    return true;
}

ObjMaterial named(const std::string& name, float specular, float shininess) {
    ObjMaterial m;
    m.name = name;
    m.specular = glm::vec3(specular);
    m.shininess = shininess;
    return m;
}

} // namespace

bool generateGroundPlane(const GeneratorContext& context, const LevelLayout& layout) {
    return writeModel(context, "floor", {buildGroundPlane(layout, 150.0f, 4.0f)},
                      {{named("ground", 0.05f, 4.0f), "grass", grassGround, 512}},
                      ColourEncoding::Linear);
}

bool generateIsland(const GeneratorContext& context, const LevelLayout& layout) {
    return writeModel(context, "podest", {buildIsland(layout)},
                      {{named("island", 0.2f, 16.0f), "granite", carvedIsland, 512}},
                      ColourEncoding::Linear);
}

bool generateBridge(const GeneratorContext& context, const LevelLayout& layout) {
    // Deck and frame share one painter but need separate texture names, since both land in
    // geometry/bridge/ and one name would overwrite the other.
    const BridgeMeshes bridge = buildBridge(layout);
    return writeModel(context, "bridge", {bridge.deck, bridge.frame},
                      {{named("bridge_deck", 0.1f, 8.0f), "planks", woodPlanks, 512},
                       {named("bridge_frame", 0.1f, 8.0f), "beams", woodPlanks, 256}},
                      ColourEncoding::Linear);
}

bool generateLava(const GeneratorContext& context, const LevelLayout& layout) {
    MeshData lava = buildLavaSurface(layout);
    // The vertices are moved out of world space here, so the file holds the lava in its own model
    // coordinates.
    lava.transform(lavaModelFromWorld());
    return writeModel(context, "lava", {lava},
                      {{named("lava", 0.0f, 1.0f), "lava", glowingLava, 512}},
                      ColourEncoding::Linear);
}

bool generateDiamond(const GeneratorContext& context) {
    return writeModel(context, "diamond", {buildDiamond(diamondGirdleY, diamondGirdleRadius)},
                      {{named("diamond", 1.0f, 96.0f), "crystal", crystal, 256}},
                      ColourEncoding::Linear);
}

bool generateKey(const GeneratorContext& context) {
    // Unlike the bridge's wood, the gold is written with the sRGB encoding, as is the statue's
    // marble.
    return writeModel(context, "key", {buildKey()},
                      {{named("gold", 0.9f, 64.0f), "gold", polishedGold, 256}},
                      ColourEncoding::Srgb);
}

bool generateStatue(const GeneratorContext& context) {
    using namespace vantreval::statue;
    // Level 0 also writes statue.mtl and the marble textures, which the later levels refer to, so
    // it has to succeed first.
    if (!writeModel(context, "statue", {buildStatue(detailCells[0])},
                    {{named("marble", 0.5f, 32.0f), "marble", veinedMarble, 512}},
                    ColourEncoding::Srgb))
        return false;
    // The coarser levels: the same field sampled wider, the same materials.
    for (std::size_t i = 1; i < detailCount; ++i)
        if (!writeAssetFile(context, "geometry/statue/" + std::string(detailFiles[i]),
                            objText({buildStatue(detailCells[i])}, "statue.mtl")))
            return false;
    return true;
}

} // namespace assetgen
