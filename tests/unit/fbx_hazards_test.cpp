/*
 * Builds small FBX files in memory from lists of child and parent ids and checks which of them the
 * hazard scan names, and with which message. asciiFbx and binaryFbx declare the same models, skins
 * and clusters, so one list of links gives the same scene in both forms; the binary one is laid
 * out as a tree of Record values that encode turns into bytes. The tests then go outwards: the
 * scan alone on bytes, Model and Animation loading from disk, and finally the choice by file name
 * of what gets scanned.
 */
#include "model/animation.h"
#include "model/fbx_hazards.h"
#include "model/import_gate.h"
#include "model/model.h"
#include "support/temp_tree.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vantreval {
namespace {

using Links = std::vector<std::pair<std::int64_t, std::int64_t>>; // (child, parent)

// Models 200 and 300, skins 400 and 401, skin clusters 500 and 501.
std::string asciiFbx(const Links& links) {
    // Model 300 carries a "{" inside quotes. A scan that counted it as an opening brace would take
    // the file for one cut short, and the plain tree case would fail.
    std::string text = "; FBX 7.4.0 project file\n"
                       "FBXHeaderExtension:  {\n\tFBXVersion: 7400\n}\n"
                       "Objects:  {\n"
                       "\tModel: 200, \"Model::a\", \"Null\" {\n\t}\n"
                       "\tModel: 300, \"Model::b\", \"Null\" {\n\t\tName: \"\", \"{\"\n\t}\n"
                       "\tDeformer: 400, \"Deformer::s\", \"Skin\" {\n\t}\n"
                       "\tDeformer: 401, \"Deformer::t\", \"Skin\" {\n\t}\n"
                       "\tDeformer: 500, \"SubDeformer::c\", \"Cluster\" {\n\t}\n"
                       "\tDeformer: 501, \"SubDeformer::d\", \"Cluster\" {\n\t}\n"
                       "}\n"
                       "Connections:  {\n";
    // A link to parent 0 hangs the object under the scene root, which has no record of its own
    // among the objects.
    for (const auto& [child, parent] : links)
        text += "\tC: \"OO\"," + std::to_string(child) + "," + std::to_string(parent) + "\n";
    return text + "}\n";
}

// Binary FBX: records of (end offset, property count, property bytes, name),
// 32-bit fields before version 7500 and 64-bit ones from it on.
struct Record {
    // The length of the name is written as a single byte, so a name can have at most 255
    // characters.
    std::string name;
    // Each property is already encoded, a type letter followed by its value, and encode joins them
    // unchanged.
    std::vector<std::string> properties;
    std::vector<Record> children;
};

// Writes the lowest byte first: little(7400, 4) gives E8 1C 00 00, as 7400 is 0x1CE8. Ask for at
// most 8 bytes, since a shift by 64 bits is undefined.
std::string little(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// End offsets count from the start of the file, not of the record, so the caller must pass as
// start the exact position where these bytes will land.
std::string encode(const Record& record, std::size_t start, bool wide) {
    const int field = wide ? 8 : 4;
    std::string properties;
    for (const std::string& p : record.properties)
        properties += p;
    std::string body;
    // The position where the children begin: three header fields, one byte for the name's length,
    // the name and the properties. "Connections" without properties at start 100 in the narrow
    // form gives 100 + 12 + 1 + 11 = 124.
    std::size_t offset = start + 3 * field + 1 + record.name.size() + properties.size();
    for (const Record& child : record.children) {
        // The children are encoded in order, because each one's start depends on the size of those
        // before it.
        const std::string encoded = encode(child, offset + body.size(), wide);
        body += encoded;
    }
    // A nested list closes with a header of zeros, 13 bytes narrow or 25 wide. It is added before
    // the end offset is worked out, so that offset covers it. A record without children gets none.
    if (!record.children.empty()) body += std::string(3 * field + 1, '\0');
    return little(offset + body.size(), field) + little(record.properties.size(), field) +
           little(properties.size(), field) + static_cast<char>(record.name.size()) + record.name +
           properties + body;
}

// With `layer` a geometry too, holding one "Layer" record with an index or without.
enum class Layer { none, indexed, withoutIndex };

std::string binaryFbx(std::uint32_t version, const Links& links, Layer layer = Layer::none) {
    const auto id = [](std::int64_t value) { return "L" + little(value, 8); };
    const auto text = [](const std::string& value) {
        return "S" + little(value.size(), 4) + value;
    };
    const auto object = [&](const std::string& kind, std::int64_t value, const std::string& type) {
        // The name holds a zero byte between its two parts, so the separator is built with an
        // explicit length of 2; from a plain literal it would come out empty.
        return Record{kind,
                      {id(value), text("n" + std::string("\0\1", 2) + kind), text(type)},
                      {{"Version", {"I" + little(100, 4)}, {}}}};
    };
    Record connections{"Connections", {}, {}};
    for (const auto& [child, parent] : links)
        connections.children.push_back({"C", {text("OO"), id(child), id(parent)}, {}});
    Record objects{"Objects",
                   {},
                   {object("Model", 200, "Null"), object("Model", 300, "Null"),
                    object("Deformer", 400, "Skin"), object("Deformer", 401, "Skin"),
                    object("Deformer", 500, "Cluster"), object("Deformer", 501, "Cluster")}};
    // The layer's index is its only property, so leaving out the property list is all that
    // separates the hazardous file from the good one.
    if (layer != Layer::none) {
        Record geometry = object("Geometry", 100, "Mesh");
        geometry.children.push_back(
            {"Layer",
             layer == Layer::indexed ? std::vector{"I" + little(0, 4)} : std::vector<std::string>{},
             {}});
        objects.children.push_back(geometry);
    }
    const std::vector<Record> top = {
        {"FBXHeaderExtension", {}, {{"FBXVersion", {"I" + little(version, 4)}, {}}}},
        objects,
        connections};
    // The signature has zero bytes inside, hence the explicit length of 23. With the 4-byte
    // version after it, the first record starts at byte 27.
    std::string file = std::string("Kaydara FBX Binary  \0\x1a\0", 23) + little(version, 4);
    // The size of the file so far is the start of the next record, which keeps the absolute
    // offsets right.
    for (const Record& record : top)
        file += encode(record, file.size(), version >= 7500);
    // The top level ends with the same header of zeros as a nested list.
    return file + std::string(version >= 7500 ? 25 : 13, '\0');
}

// An empty result means that the scan found nothing to name.
std::string hazard(const std::string& bytes) {
    return fbxImporterHazard(std::span<const unsigned char>(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

// A file that cannot be opened gives an empty string here, not an error, so callers have to check
// for that.
std::string readFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Replaces the first occurrence only. The text must contain `from`: otherwise find returns npos
// and replace throws std::out_of_range.
std::string withText(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// A geometry holding `layer` at the start of the objects.
std::string withGeometry(const std::string& text, const std::string& layer) {
    return withText(text, "Objects:  {\n",
                    "Objects:  {\n\tGeometry: 100, \"Geometry::g\", \"Mesh\" {\n\t\t" + layer +
                        "\n\t}\n");
}

// The tests compare these messages whole, so a change of wording in the scan has to be made here
// too.
const std::string loopMessage = "the file's FBX nodes link back to themselves";
const std::string cutMessage = "the FBX file ends inside an open block: it is cut short";
const std::string layerMessage = "a layer of the FBX geometry has no index";
const std::string twiceMessage = "two skin clusters of one mesh bind the same bone";

TEST(FbxHazards, FilesTheImporterWouldCrashOnAreNamedInAsciiAndBinary) {
    const Links tree = {{200, 0}, {300, 200}};
    const Links self = {{200, 0}, {200, 200}};
    const Links cycle = {{200, 0}, {300, 200}, {200, 300}};
    // Bone 300 bound by clusters 500 and 501, of one skin or of two.
    const Links oneSkin = {{200, 0}, {300, 200}, {500, 400}, {501, 400}, {300, 500}, {300, 501}};
    // Differs from oneSkin in a single link: cluster 501 belongs to skin 401 instead of 400.
    // Sharing a bone between skins is allowed, so no message is expected.
    const Links twoSkins = {{200, 0}, {300, 200}, {500, 400}, {501, 401}, {300, 500}, {300, 501}};
    // One cluster linked to its skin twice.
    const Links linkedTwice = {{200, 0}, {300, 200}, {500, 400}, {500, 400}, {300, 500}};
    struct Case {
        const char* name;
        std::string bytes;
        std::string hazard;
    };
    // The damaged signature swaps two bytes for two, so the offsets still fit and the loop is
    // found. Replacing "500,400" touches only the link, as the declarations have a space after the
    // comma. The ASCII text cut at 300 characters stops with the Objects block still open and is
    // named as cut short, while the binary file cut at 200 bytes gives no message.
    const Case cases[] = {
        {"ASCII tree", asciiFbx(tree), ""},
        {"ASCII self link", asciiFbx(self), loopMessage},
        {"ASCII two-node loop", asciiFbx(cycle), loopMessage},
        {"ASCII self link after a value on the key's line",
         withText(asciiFbx(self), "Connections:  {", "Connections:$ {"), loopMessage},
        {"ASCII bone twice in one skin", asciiFbx(oneSkin), twiceMessage},
        {"ASCII bone in two skins", asciiFbx(twoSkins), ""},
        {"ASCII cluster linked to its skin twice", asciiFbx(linkedTwice), twiceMessage},
        // The importer reads "500abc" as 500: the link still puts cluster 500 in skin 400.
        {"ASCII id with trailing text", withText(asciiFbx(oneSkin), "500,400", "500abc,400"),
         twiceMessage},
        {"binary 7400 tree", binaryFbx(7400, tree), ""},
        {"binary 7400 loop", binaryFbx(7400, cycle), loopMessage},
        {"binary 7400 bone twice in one skin", binaryFbx(7400, oneSkin), twiceMessage},
        {"binary 7500 bone in two skins", binaryFbx(7500, twoSkins), ""},
        {"binary 7500 cluster linked to its skin twice", binaryFbx(7500, linkedTwice),
         twiceMessage},
        {"binary 7500 self link", binaryFbx(7500, self), loopMessage},
        {"binary loop with a damaged signature", withText(binaryFbx(7400, cycle), "  ", " \xD9"),
         loopMessage},
        // Too broken to scan: left to the importer, which refuses it.
        {"binary loop cut short", binaryFbx(7400, cycle).substr(0, 200), ""},
        {"OBJ text", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", ""},
        {"ASCII layer with its index", withGeometry(asciiFbx(tree), "Layer: 0 {\n\t\t}"), ""},
        {"ASCII layer without an index", withGeometry(asciiFbx(tree), "Layer: {\n\t\t}"),
         layerMessage},
        {"ASCII layer without an index or a block", withGeometry(asciiFbx(tree), "Layer:"),
         layerMessage},
        {"binary layer with its index", binaryFbx(7400, tree, Layer::indexed), ""},
        {"binary layer without an index", binaryFbx(7400, tree, Layer::withoutIndex), layerMessage},
        {"ASCII cut short", withText(asciiFbx(tree), "Connections:  {", "").substr(0, 300),
         cutMessage},
        {"OBJ text with an open brace", "o a{\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hazard(c.bytes), c.hazard);
    }
}

// Checks that both loaders stop at the scan: each prints the reason as one error line and leaves
// an empty object instead of throwing.
TEST(FbxHazards, SuchFilesAreRefusedBeforeTheImporterCrashes) {
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {asciiFbx({{200, 0}, {200, 200}}), loopMessage},
        {binaryFbx(7400, {{200, 0}, {300, 200}, {200, 300}}), loopMessage},
        // Found by fuzzing: a skin whose two clusters bind the same bone.
        {readFile(VANTREVAL_SOURCE_DIR "/tests/fuzz/corpus/model/bone_bound_twice.fbx"),
         twiceMessage},
        {readFile(VANTREVAL_SOURCE_DIR
                  "/tests/fuzz/corpus/animation/cluster_id_with_trailing_text.fbx"),
         twiceMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Catches a corpus file that could not be read, which would otherwise show up as a
        // puzzling mismatch of messages.
        ASSERT_FALSE(c.bytes.empty());
        testing::TempTree scratch;
        const std::string path = scratch.write("hazard.fbx", c.bytes);
        const std::string expected = "ERROR::ASSIMP:: " + c.message + "\n";

        ::testing::internal::CaptureStdout();
        Model model(path, false);
        // Equality on the whole captured output also proves that nothing else was printed to
        // stdout while loading.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
        EXPECT_TRUE(model.meshes.empty());

        ::testing::internal::CaptureStdout();
        // The animation opens the path again by itself, so it has to refuse the file on its own
        // and repeat the same line.
        const Animation clip(path, model);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), expected);
        EXPECT_EQ(clip.duration, 0.0f);
    }
}

// Only .fbx files are read for the scan. The importer hands an .obj file to
// its OBJ reader whatever it holds, so a looping FBX under that name is no
// hazard: it imports without reaching the FBX reader.
TEST(FbxHazards, OnlyFbxFilesAreScanned) {
    const std::string loop = asciiFbx({{200, 0}, {300, 200}, {200, 300}});
    testing::TempTree scratch;
    // The contents are the same for all four names, so only the name can change the result. Upper
    // case counts as the same extension, and in "loop.fbx.obj" the last extension decides.
    for (const auto& [name, message] : {std::pair{"loop.fbx", loopMessage},
                                        {"LOOP.FBX", loopMessage},
                                        {"loop.obj", std::string()},
                                        {"loop.fbx.obj", std::string()}}) {
        SCOPED_TRACE(name);
        const std::string path = scratch.write(name, loop);
        EXPECT_EQ(refuseModelFile(path, loop), message);
        if (message.empty()) {
            Assimp::Importer importer;
            // ReadFile returns null when an import fails, so a scene here shows that letting the
            // file through does no harm.
            EXPECT_NE(importer.ReadFile(path, modelImportFlags), nullptr);
        }
    }
}

} // namespace
} // namespace vantreval
