/*
 * Turns the skinned body and each looping clip into an Assimp scene, exports that as ASCII FBX
 * text and writes it beside a DXT1 texture painted from the same mesh. One mesh is built and
 * shared by both clips and the painter. Nodes, mesh bones and animation channels are tied together
 * by bone name, so all three take their names from adventurerSkeleton(). The raw arrays and
 * objects made here are handed to the aiScene, whose destructor frees them.
 */
#include "assetgen/character/adventurer.h"

#include "assetgen/character/skeleton.h"
#include "assetgen/character/skin_texture.h"

#include <assimp/Exporter.hpp>
#include <assimp/scene.h>

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace assetgen {

namespace character {

namespace {

// Builds the node for `bone` and, by recursion, everything below it. Each call scans the whole
// skeleton for bones naming this one as parent. Only the translations of `bind` are used; the
// rotation part stays identity.
aiNode* skeletonNodes(int bone, const Pose& bind) {
    const auto& bones = adventurerSkeleton();
    auto* node = new aiNode(bones[bone].name);
    node->mTransformation = aiMatrix4x4();
    node->mTransformation.a4 = bind.translations[bone].x;
    node->mTransformation.b4 = bind.translations[bone].y;
    node->mTransformation.c4 = bind.translations[bone].z;
    std::vector<aiNode*> children;
    for (std::size_t child = 0; child < bones.size(); ++child)
        if (bones[child].parent == bone)
            children.push_back(skeletonNodes(static_cast<int>(child), bind));
    // addChildren copies the pointers and sets each child's parent, so the local vector can go
    // once the node owns the children.
    if (!children.empty())
        node->addChildren(static_cast<unsigned>(children.size()), children.data());
    return node;
}

// Converts the skin to Assimp's layout. The caller must hand the returned mesh to a scene, which
// then owns it.
aiMesh* meshOf(const SkinnedMesh& skin) {
    auto* mesh = new aiMesh;
    mesh->mName = "Adventurer";
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mMaterialIndex = 0;
    const unsigned count = static_cast<unsigned>(skin.vertices.size());
    mesh->mNumVertices = count;
    mesh->mVertices = new aiVector3D[count];
    mesh->mNormals = new aiVector3D[count];
    mesh->mTextureCoords[0] = new aiVector3D[count];
    mesh->mNumUVComponents[0] = 2;
    for (unsigned i = 0; i < count; ++i) {
        const SkinVertex& v = skin.vertices[i];
        mesh->mVertices[i] = aiVector3D(v.position.x, v.position.y, v.position.z);
        mesh->mNormals[i] = aiVector3D(v.normal.x, v.normal.y, v.normal.z);
        // Files count v upwards; our layout counts image rows from the top.
        mesh->mTextureCoords[0][i] = aiVector3D(v.uv.x, 1.0f - v.uv.y, 0.0f);
    }
    mesh->mNumFaces = static_cast<unsigned>(skin.indices.size() / 3);
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        mesh->mFaces[f].mIndices =
            new unsigned[3]{skin.indices[3 * f], skin.indices[3 * f + 1], skin.indices[3 * f + 2]};
    }

    const auto& bones = adventurerSkeleton();
    // Assimp wants vertices listed per bone while the skin lists bones per vertex, so the relation
    // is turned round here. Vertex 7 with bones {2, 3, -1, -1} and weights {0.75, 0.25, 0, 0} adds
    // {7, 0.75} to list 2 and {7, 0.25} to list 3; slots of -1 are unused and would index out of
    // range.
    std::vector<std::vector<aiVertexWeight>> weights(bones.size());
    for (unsigned i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
            if (skin.vertices[i].bones[k] >= 0)
                weights[skin.vertices[i].bones[k]].push_back({i, skin.vertices[i].weights[k]});
    mesh->mNumBones = static_cast<unsigned>(bones.size());
    mesh->mBones = new aiBone*[bones.size()];
    for (std::size_t b = 0; b < bones.size(); ++b) {
        auto* bone = new aiBone;
        bone->mName = bones[b].name;
        // The offset matrix takes a bind-pose vertex into the bone's own space. As it holds no
        // rotation, the inverse is just the negated joint position: with a joint at y = 100, a
        // vertex at y = 104 lands at 4.
        bone->mOffsetMatrix = aiMatrix4x4();
        bone->mOffsetMatrix.a4 = -bones[b].joint.x;
        bone->mOffsetMatrix.b4 = -bones[b].joint.y;
        bone->mOffsetMatrix.c4 = -bones[b].joint.z;
        bone->mNumWeights = static_cast<unsigned>(weights[b].size());
        bone->mWeights = new aiVertexWeight[weights[b].size()];
        std::copy(weights[b].begin(), weights[b].end(), bone->mWeights);
        mesh->mBones[b] = bone;
    }
    return mesh;
}

// Gives each bone a channel with the same number of keys at the same times. Channels are allocated
// first and filled key by key, because one call of clip.pose yields all bones at once.
aiAnimation* animationOf(const ClipDef& clip) {
    const auto& bones = adventurerSkeleton();
    auto* animation = new aiAnimation;
    animation->mName = clip.name;
    // Assimp's FBX exporter takes key times in seconds and writes the clip's
    // stop as the whole seconds of duration / rate; keeping that at zero lets
    // the importer span exactly the keys.
    animation->mTicksPerSecond = ticksPerSecond;
    animation->mDuration = clip.seconds;
    animation->mNumChannels = static_cast<unsigned>(bones.size());
    animation->mChannels = new aiNodeAnim*[bones.size()];
    // Both ends of the loop get a key, so 72 intervals need 73 keys.
    const unsigned keys = static_cast<unsigned>(clip.keyIntervals) + 1;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        auto* channel = new aiNodeAnim;
        channel->mNodeName = bones[b].name;
        channel->mNumPositionKeys = channel->mNumRotationKeys = channel->mNumScalingKeys = keys;
        channel->mPositionKeys = new aiVectorKey[keys];
        channel->mRotationKeys = new aiQuatKey[keys];
        channel->mScalingKeys = new aiVectorKey[keys];
        animation->mChannels[b] = channel;
    }
    for (unsigned k = 0; k < keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(clip.keyIntervals);
        // The product is formed in double before the division, so nothing is truncated: 6 seconds
        // in 72 intervals puts key 18 at 1.5 s, phase 0.25. keyIntervals must not be zero.
        const double time = static_cast<double>(clip.seconds) * k / clip.keyIntervals;
        // The last key repeats the first so the loop closes without a seam.
        const Pose pose = clip.pose(k + 1 == keys ? 0.0f : phase);
        for (std::size_t b = 0; b < bones.size(); ++b) {
            aiNodeAnim* channel = animation->mChannels[b];
            const glm::vec3& t = pose.translations[b];
            const glm::quat& q = pose.rotations[b];
            channel->mPositionKeys[k] = aiVectorKey(time, aiVector3D(t.x, t.y, t.z));
            // aiQuaternion takes w first.
            channel->mRotationKeys[k] = aiQuatKey(time, aiQuaternion(q.w, q.x, q.y, q.z));
            channel->mScalingKeys[k] = aiVectorKey(time, aiVector3D(1, 1, 1));
        }
    }
    return animation;
}

// Puts the mesh node and the skeleton side by side under the root. Bone 0 must be the skeleton's
// root, since bones that do not descend from it would get no node. The mesh and material indices
// of 0 refer to the single entries filled in below.
std::unique_ptr<aiScene> sceneOf(const SkinnedMesh& skin, const ClipDef& clip) {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("RootNode");
    auto* body = new aiNode("Adventurer");
    body->mNumMeshes = 1;
    body->mMeshes = new unsigned[1]{0};
    aiNode* children[2] = {body, skeletonNodes(0, bindPose())};
    scene->mRootNode->addChildren(2, children);

    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial*[1];
    scene->mMaterials[0] = new aiMaterial;
    const aiString materialName("Skin");
    scene->mMaterials[0]->AddProperty(&materialName, AI_MATKEY_NAME);

    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh* [1] { meshOf(skin) };
    scene->mNumAnimations = 1;
    scene->mAnimations = new aiAnimation* [1] { animationOf(clip) };
    return scene;
}

} // namespace

std::string exportAdventurerFbx(const SkinnedMesh& mesh, const ClipDef& clip) {
    const std::unique_ptr<aiScene> scene = sceneOf(mesh, clip);
    Assimp::Exporter exporter;
    const aiExportDataBlob* blob = exporter.ExportToBlob(scene.get(), "fbxa");
    if (!blob) {
        std::cerr << "assetgen: cannot export " << clip.name
                  << ".fbx: " << exporter.GetErrorString() << std::endl;
        return {};
    }
    // The blob belongs to the exporter, so its text is copied out before the exporter is
    // destroyed.
    std::string text(static_cast<const char*>(blob->data), blob->size);
    // The exporter stamps the current time; a fixed stamp keeps the bytes stable.
    const std::string_view key = "CreationTimeStamp:";
    const std::string fixedStamp =
        "CreationTimeStamp:  {\n\t\tVersion: 1000\n\t\tYear: 2024\n\t\tMonth: 1\n"
        "\t\tDay: 1\n\t\tHour: 0\n\t\tMinute: 0\n\t\tSecond: 0\n\t\tMillisecond: 0\n\t}";
    // Replaces each stamp from its key to the first closing brace. A key not followed by a braced
    // block ends the loop and leaves the remaining text as it is.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        const std::size_t open = text.find_first_not_of(" \t\r\n", at + key.size());
        const std::size_t close = open == std::string::npos || text[open] != '{'
                                      ? std::string::npos
                                      : text.find('}', open);
        if (close == std::string::npos) break;
        text.replace(at, close + 1 - at, fixedStamp);
        // The replacement contains the key itself; without this step the next search would find it
        // again and loop forever.
        at += fixedStamp.size();
    }
    return text;
}

} // namespace character

bool generateAdventurer(const GeneratorContext& context) {
    using namespace character;
    const SkinnedMesh mesh = buildAdventurerMesh();
    bool ok = true;
    for (const ClipDef& clip : {walkClip(), idleClip()}) {
        const std::string fbx = exportAdventurerFbx(mesh, clip);
        // `ok` comes last so that a failed first clip does not stop the second from being written.
        // An empty export skips the write, leaving the file on disk as it was.
        ok = !fbx.empty() &&
             writeAssetFile(context, "geometry/adventurer/" + clip.name + ".fbx", fbx) && ok;
    }
    const std::string dds = encodeDxt1Dds(paintSkinTexture(mesh), skinTextureSize, skinTextureSize);
    return writeAssetFile(context, "textures/Militia-Texture.dds", dds) && ok;
}

} // namespace assetgen
