/*
 * Checks what may reach Assimp when a model or clip is imported, from the bare text check up to
 * whole imports. The first test feeds strings to the material check. The next runs an importer
 * over real files in a temporary tree, with a VettedIOSystem between it and the disk that notes
 * each refusal. The last two go through the import gate and compare the exact text it prints. A
 * refused material file costs the model only its material, while a refused model path yields no
 * scene at all.
 */
#include "model/animation.h"
#include "model/import_gate.h"
#include "model/material_file_check.h"
#include "model/model.h"
#include "model/vetted_io_system.h"
#include "support/temp_tree.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <sys/stat.h>

using namespace vantreval;

namespace {

// Passes the bytes with their length, so a NUL inside the text is checked like any other byte. An
// empty result means no hazard was found.
std::string hazardOf(const std::string& text) {
    return materialFileHazard(
        std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
}

// text is a std::string because two cases hold NUL bytes, which a plain C string would end at.
struct MaterialCase {
    const char* name;
    std::string text;
    bool refused;
};

} // namespace

TEST(MaterialFileCheck, PassesOnlyFilesWhoseFirstStatementIsNewmtl) {
    // The NUL and UTF-16 cases give their lengths, 24 and 14, since building the string from the
    // literal alone would stop at its first NUL.
    const MaterialCase cases[] = {
        {"empty file", "", false},
        {"material first", "newmtl stone\nmap_Kd stone.png\n", false},
        {"comments and blank lines first", "# made by hand\n\n# two\r\nnewmtl a\nmap_Kd x\n",
         false},
        {"indented after a blank line", "\n  \tnewmtl a\nmap_Kd x\n", false},
        {"UTF-8 byte order mark", "\xEF\xBB\xBFnewmtl a\nmap_Kd x\n", false},
        {"only comments", "# nothing here\n", false},
        {"texture map first", "map_Kd x.png\nnewmtl a\n", true},
        {"value first", "a 1 1 1\n", true},
        {"a lone CR ends the comment", "# note\rmap_Kd x\nnewmtl a\n", true},
        {"a NUL ends the comment", std::string("# note\0map_Kd x\nnewmtl a\n", 24), true},
        {"indented on the first line", " newmtl a\nmap_Kd x\n", true},
        {"UTF-16", std::string("\xFF\xFEn\0e\0w\0m\0t\0l\0", 14), true},
    };
    for (const MaterialCase& c : cases)
        EXPECT_EQ(!hazardOf(c.text).empty(), c.refused) << c.name;
}

// Without the check, Assimp crashes on each import but the last.
TEST(MaterialFileCheck, TheImporterSkipsARefusedMaterialFileAndKeepsTheModel) {
    const vantreval::testing::TempTree tree;
    const std::string model = tree.file("model.obj");
    // One face using material a, so a case can tell a kept mesh (one face) from a kept material
    // (its texture).
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n";
    const std::string refused = " (a statement comes before the first newmtl)";
    const struct {
        const char* name;
        std::string obj;
        std::string mtlName; // none: no material file is written
        std::string mtl;
        std::string refusal; // none: the material file is read
        bool pipe = false;   // the material file is a named pipe (which must not block)
    } cases[] = {
        {"named file", "mtllib named.mtl\n" + triangle, "named.mtl", "map_Kd x.png\n",
         tree.file("named.mtl") + refused},
        {"fallback beside the model", "mtllib missing.mtl\n" + triangle, "model.mtl",
         "map_Ks x.png\n", tree.file("model.mtl") + refused},
        // Read as a material file, the model's own texture line would crash the reader.
        {"the model itself", "mtllib model.obj\nmap_Kd x.png\n" + triangle, "", "",
         model + refused},
        {"the model itself by another path", "mtllib ./model.obj\nmap_Kd x.png\n" + triangle, "",
         "", tree.path().string() + "/./model.obj" + refused},
        {"sound file", "mtllib good.mtl\n" + triangle, "good.mtl", "newmtl a\nmap_Kd a.png\n", ""},
        {"named pipe", "mtllib pipe.mtl\n" + triangle, "pipe.mtl", "",
         tree.file("pipe.mtl") + " (is a named pipe, not a file)", true},
    };
    // Each case writes model.obj anew in the one shared tree, so a case must leave no material
    // file behind for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tree.write("model.obj", c.obj);
        if (c.pipe)
            ASSERT_EQ(::mkfifo(tree.file(c.mtlName).c_str(), 0600), 0);
        else if (!c.mtlName.empty())
            tree.write(c.mtlName, c.mtl);
        Assimp::Importer importer;
        // The importer owns its handler after SetIOHandler and deletes it, so this pointer is good
        // only until the importer goes out of scope at the end of the pass.
        auto* files = new VettedIOSystem(model, std::make_shared<const std::string>(c.obj));
        importer.SetIOHandler(files);
        const aiScene* scene = importer.ReadFile(model, modelImportFlags);
        ASSERT_TRUE(isUsableModelScene(scene)) << importer.GetErrorString();
        EXPECT_EQ(scene->mMeshes[0]->mNumFaces, 1u);
        // A refusal must be among those noted, though others may stand beside it; an accepted file
        // must leave none.
        if (!c.refusal.empty()) {
            EXPECT_THAT(files->refusals(), ::testing::Contains(c.refusal));
        } else {
            EXPECT_THAT(files->refusals(), ::testing::IsEmpty());
            aiString texture;
            // The material is found through the mesh's own index, which holds wherever the
            // importer places it in the scene's list.
            const aiMaterial* material = scene->mMaterials[scene->mMeshes[0]->mMaterialIndex];
            EXPECT_EQ(material->GetTexture(aiTextureType_DIFFUSE, 0, &texture), AI_SUCCESS);
            EXPECT_STREQ(texture.C_Str(), "a.png");
        }
        // A model.mtl left over would serve as the fallback in later cases.
        if (!c.mtlName.empty()) std::filesystem::remove(tree.file(c.mtlName));
    }
}

// Nothing reaches the importer, nor is opened, that is no regular file of a
// model's size: one line says what stands there instead.
TEST(ImportGate, WhatIsNoModelFileIsRefusedOnOneLine) {
    const vantreval::testing::TempTree tree;
    const std::string pipe = tree.file("pipe.obj"); // opening it would wait for a writer
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string device = tree.file("zero.fbx");
    // The link is followed: the expected words name the character device behind it, not a link.
    std::filesystem::create_symlink("/dev/zero", device);
    const std::string directory = tree.makeDirectory("directory.obj").string();
    const std::string large = tree.write("large.obj", "v 0 0 0\n");
    // One byte past the limit, 67108864 + 1 = 67108865, is the smallest size that must be refused.
    // Resizing reaches it without writing 64 MiB of text.
    std::filesystem::resize_file(large, largestModelBytes + 1);
    // The first element spells out its pair type; the braced ones after it are converted to that.
    for (const auto& [path, words] :
         {std::pair{pipe, std::string("is a named pipe, not a file")},
          {device, "is a character device, not a file"},
          {directory, "is a directory, not a file"},
          {large, "is 67108865 bytes, more than a model can be (at most 67108864)"}}) {
        SCOPED_TRACE(path);
        Assimp::Importer importer;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(importThroughGate(importer, path, ImportUse::model), nullptr);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "ERROR::ASSIMP:: " + path + " " + words + "\n");
    }
}

// Clips pass the gate models pass: a clip file naming a material file the
// reader would crash on reports it and imports without it.
TEST(ImportGate, ClipsMeetTheMaterialCheckOfModels) {
    const vantreval::testing::TempTree tree;
    const std::string path = tree.write("clip.obj", "mtllib bad.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                                    "usemtl a\nf 1 2 3\n");
    tree.write("bad.mtl", "map_Kd x.png\nnewmtl a\n");
    Model model;
    ::testing::internal::CaptureStdout();
    // The constructor does the import, so the capture has to start before it. The refusal is
    // printed first, then the line about the missing animation, as this file holds only a
    // triangle.
    const Animation clip(path, model);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Material file refused, the model imports without it: " + tree.file("bad.mtl") +
                  " (a statement comes before the first newmtl)\nAnimation: " + path +
                  " holds no animation\n");
}
