// The shipped GLSL files against what the passes send them: every name the
// frame sets must be an active uniform of the right type, or the value is
// silently lost.
#include "render/shader.h"
#include "render/shader_programs.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vantreval {
namespace {

using testing::GlTest;

// What GL reports about one uniform. size is 1 for a plain uniform and the element count for an
// array, which is how the bone matrices' length is checked at the end of the first test.
struct Active {
    GLenum type;
    GLint size;
};

// Asks the linked program itself rather than reading the GLSL. A uniform that is declared but
// never used may be dropped by the linker and is then missing here, just as a value sent to it
// would be lost. GL lists an array of plain values once, under its first element, hence the key
// "finalBonesMatrices[0]".
std::map<std::string, Active> activeUniforms(const Shader& shader) {
    std::map<std::string, Active> result;
    GLint count = 0;
    glGetProgramiv(shader.programHandle(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        Active active{};
        glGetActiveUniform(shader.programHandle(), static_cast<GLuint>(i), sizeof(name), &length,
                           &active.size, &active.type, name);
        // length leaves out the terminating zero, so the key is exactly the name.
        result[std::string(name, static_cast<std::size_t>(length))] = active;
    }
    return result;
}

// Keyed by location, not by name: vertex data reaches a shader through its location, so renaming
// an input changes nothing here, while moving it from 1 to 2 does.
std::map<GLint, GLenum> activeAttributes(const Shader& shader) {
    std::map<GLint, GLenum> result;
    GLint count = 0;
    glGetProgramiv(shader.programHandle(), GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(shader.programHandle(), static_cast<GLuint>(i), sizeof(name), nullptr,
                          &size, &type, name);
        result[glGetAttribLocation(shader.programHandle(), name)] = type;
    }
    return result;
}

using Names = std::vector<std::pair<std::string, GLenum>>;

// What setPerFrameUniforms and setLitUniforms send to every lit program.
Names litNames() {
    // A dotted name is a member of a struct uniform; GL lists each used member as a uniform of its
    // own.
    return {{"camera_world", GL_FLOAT_VEC3},    {"dirL.color", GL_FLOAT_VEC3},
            {"dirL.direction", GL_FLOAT_VEC3},  {"pointL.color", GL_FLOAT_VEC3},
            {"pointL.position", GL_FLOAT_VEC3}, {"pointL.attenuation", GL_FLOAT_VEC3},
            {"draw_normals", GL_INT},           {"draw_texcoords", GL_INT},
            {"viewProjMatrix", GL_FLOAT_MAT4},  {"lightSpaceMatrix", GL_FLOAT_MAT4},
            {"modelMatrix", GL_FLOAT_MAT4},     {"normalMatrix", GL_FLOAT_MAT3},
            {"shadowMap", GL_SAMPLER_2D}};
}

// Takes names by value, so the caller's list stays as it was and calls can be nested to join
// several lists.
Names plus(Names names, const Names& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

// The program is a pointer to member, so the table can be built without any loaded programs and
// then applied to a ShaderPrograms object with the .* operator.
struct ProgramContract {
    std::shared_ptr<Shader> ShaderPrograms::*program;
    Names uniforms;
    // Names the program must not declare, with the reason in the table below.
    std::vector<std::string> absent;
    // Location to type, compared as a whole: a missing input fails and so does an extra one. An
    // empty map means the inputs are not compared, not that there are none.
    std::map<GLint, GLenum> attributes;
};

const std::map<GLint, GLenum> meshAttributes = {
    {0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC2}};
const std::map<GLint, GLenum> quadAttributes = {{0, GL_FLOAT_VEC3}, {1, GL_FLOAT_VEC2}};

// Finds the name by comparing member pointers. The tests use it as the key for coverage and units,
// and in failure traces.
std::string nameOf(std::shared_ptr<Shader> ShaderPrograms::*program) {
    for (const NamedProgram& named : namedPrograms())
        if (named.program == program) return named.name;
    return "unnamed";
}

std::vector<ProgramContract> contracts() {
    using P = ShaderPrograms;
    // Shared by texture, model and skinning; pbs lists metallic, roughness and ao instead.
    const Names surface = {
        {"materialCoefficients", GL_FLOAT_VEC3}, {"specularAlpha", GL_FLOAT}, {"gamma", GL_INT}};
    return {
        {&P::depthShader,
         {{"lightSpaceMatrix", GL_FLOAT_MAT4}, {"modelMatrix", GL_FLOAT_MAT4}},
         {},
         {{0, GL_FLOAT_VEC3}}},
        {&P::texture,
         plus(plus(litNames(), surface), {{"diffuseTexture", GL_SAMPLER_2D}}),
         {},
         meshAttributes},
        // The level meshes bring a normal map that Mesh::draw puts on unit 1,
        // where the sky cube would go: model takes the normal map.
        {&P::model,
         plus(plus(litNames(), surface),
              {{"texture_diffuse", GL_SAMPLER_2D}, {"normalMap1", GL_SAMPLER_2D}}),
         {"skybox"},
         meshAttributes},
        {&P::sky, {{"viewProjMatrix", GL_FLOAT_MAT4}}, {}, {{0, GL_FLOAT_VEC3}}},
        {&P::debugDepthQuad, {{"depthMap", GL_SAMPLER_2D}}, {}, quadAttributes},
        {&P::font, {{"projection", GL_FLOAT_MAT4}, {"textColor", GL_FLOAT_VEC3}}, {}, {}},
        // pbs reflects the sky, so it takes the cube on unit 1 and leaves the
        // meshes' normal maps unread.
        {&P::pbs,
         plus(litNames(), {{"texture_diffuse", GL_SAMPLER_2D},
                           {"skybox", GL_SAMPLER_CUBE},
                           {"interpolationFactor", GL_FLOAT},
                           {"metallic", GL_FLOAT},
                           {"roughness", GL_FLOAT},
                           {"ao", GL_FLOAT}}),
         {"normalMap1"},
         meshAttributes},
        {&P::skinning,
         plus(plus(litNames(), surface), {{"texture_diffuse", GL_SAMPLER_2D},
                                          {"finalBonesMatrices[0]", GL_FLOAT_MAT4},
                                          {"opacity", GL_FLOAT}}), // below 1 for the ghost
         {},
         {{0, GL_FLOAT_VEC3},
          {1, GL_FLOAT_VEC3},
          {2, GL_FLOAT_VEC2},
          {3, GL_INT_VEC4},
          {4, GL_FLOAT_VEC4}}},
        {&P::puzzle, {}, {}, {}},
        {&P::hdr,
         {{"scene", GL_SAMPLER_2D},
          {"bloomBlur", GL_SAMPLER_2D},
          {"bloom", GL_INT},
          {"exposure", GL_FLOAT},
          {"hdr", GL_INT}},
         {},
         quadAttributes},
        {&P::lightning,
         {{"viewProjMatrix", GL_FLOAT_MAT4},
          {"model", GL_FLOAT_MAT4},
          {"lightColor", GL_FLOAT_VEC3},
          {"tex", GL_INT},
          {"texture_diffuse", GL_SAMPLER_2D}},
         {"normalMap1"},
         {{0, GL_FLOAT_VEC3}, {2, GL_FLOAT_VEC2}}},
        {&P::blurr, {{"image", GL_SAMPLER_2D}, {"horizontal", GL_INT}}, {}, quadAttributes},
    };
}

// First checks that each named program has an entry in the table, so a newly added one fails until
// its contract is written. Then holds each program against its entry. The ASSERT lines end the
// whole test at the first broken program; the EXPECT lines let it go on.
TEST_F(GlTest, EveryProgramDeclaresWhatThePassesSendIt) {
    const ShaderPrograms programs = loadShaderPrograms();
    std::set<std::string> covered;
    for (const ProgramContract& contract : contracts())
        covered.insert(nameOf(contract.program));
    for (const NamedProgram& named : namedPrograms())
        EXPECT_EQ(covered.count(named.name), 1u) << named.name << " has no contract here";
    for (const ProgramContract& contract : contracts()) {
        SCOPED_TRACE(nameOf(contract.program));
        // The parentheses are needed: a leading * binds tighter than .*, and it is the selected
        // shared_ptr that must be dereferenced.
        const Shader& shader = *(programs.*contract.program);
        GLint linked = GL_FALSE;
        glGetProgramiv(shader.programHandle(), GL_LINK_STATUS, &linked);
        ASSERT_EQ(linked, GL_TRUE);
        const auto uniforms = activeUniforms(shader);
        for (const auto& [name, type] : contract.uniforms) {
            const auto found = uniforms.find(name);
            // Must stop here on a missing name, since the next line reads through the iterator.
            ASSERT_NE(found, uniforms.end()) << name << " is not an active uniform";
            EXPECT_EQ(found->second.type, type) << name;
        }
        for (const std::string& name : contract.absent)
            EXPECT_EQ(uniforms.count(name), 0u) << name << " must not be declared";
        if (!contract.attributes.empty()) {
            EXPECT_EQ(activeAttributes(shader), contract.attributes);
        }
    }
    // Name and type would still match if the array were shortened, so its length is checked apart.
    EXPECT_EQ(activeUniforms(*programs.skinning).at("finalBonesMatrices[0]").size, 100);
}

// Only these kinds count in the unit check below; a shader using another sampler type needs it
// added here.
bool isSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_2D_SHADOW;
}

// After the start-up assignment and what Mesh::draw sets for a mesh with one
// colour texture and one normal map, no unit may serve two kinds of sampler:
// the draw would fail with GL_INVALID_OPERATION and show nothing.
TEST_F(GlTest, NoUnitServesTwoKindsOfSamplerWhenMeshesDraw) {
    const ShaderPrograms programs = loadShaderPrograms();
    assignSamplers(programs);
    std::map<std::string, std::map<std::string, GLint>> units;
    for (const ProgramContract& contract : contracts()) {
        SCOPED_TRACE(nameOf(contract.program));
        const Shader& shader = *(programs.*contract.program);
        // glUniform1i writes to the program in use, so this has to come before the units are set.
        shader.use();
        // A program without one of these names gives location -1, which glUniform1i ignores, so
        // the same loop serves every program.
        for (const auto& [name, unit] : {std::pair{"texture_diffuse1", 0}, {"normalMap1", 1}})
            glUniform1i(glGetUniformLocation(shader.programHandle(), name), unit);
        // Sampler types found on each unit. Two 2D samplers sharing a unit leave one entry and
        // pass; a 2D normal map and a sky cube both on unit 1 leave two and fail.
        std::map<GLint, std::set<GLenum>> kinds;
        for (const auto& [name, active] : activeUniforms(shader)) {
            if (!isSampler(active.type)) continue;
            GLint unit = -1;
            // Reads back the value the program holds. A sampler that nothing assigned reads 0, so
            // a forgotten cube would meet the colour texture on unit 0.
            glGetUniformiv(shader.programHandle(),
                           glGetUniformLocation(shader.programHandle(), name.c_str()), &unit);
            kinds[unit].insert(active.type);
            units[nameOf(contract.program)][name] = unit;
        }
        for (const auto& [unit, types] : kinds)
            EXPECT_EQ(types.size(), 1u) << "unit " << unit;
        GLint valid = GL_FALSE;
        // Validation judges the program against the current GL state, so it comes after the
        // sampler units are set.
        glValidateProgram(shader.programHandle());
        glGetProgramiv(shader.programHandle(), GL_VALIDATE_STATUS, &valid);
        EXPECT_EQ(valid, GL_TRUE);
    }
    // The units the frame binds its textures to.
    EXPECT_EQ(units["model"]["texture_diffuse"], 0);
    EXPECT_EQ(units["model"]["normalMap1"], 1);
    EXPECT_EQ(units["model"]["shadowMap"], 2);
    EXPECT_EQ(units["texture"]["diffuseTexture"], 0);
    EXPECT_EQ(units["texture"]["shadowMap"], 2);
    // The same unit as model's normal map: sampler values belong to each program, so kinds may
    // differ between programs but not within one.
    EXPECT_EQ(units["pbs"]["skybox"], 1);
    EXPECT_EQ(units["pbs"]["shadowMap"], 2);
    EXPECT_EQ(units["skinning"]["texture_diffuse"], 0);
    EXPECT_EQ(units["skinning"]["shadowMap"], 2);
    EXPECT_EQ(units["lightning"]["texture_diffuse"], 0);
    EXPECT_EQ(units["sky"]["skyCube"], 1); // fixed in the shader, not assigned
    EXPECT_EQ(units["hdr"]["scene"], 0);
    EXPECT_EQ(units["hdr"]["bloomBlur"], 1);
    EXPECT_EQ(units["blurr"]["image"], 0);
    EXPECT_EQ(units["debugDepthQuad"]["depthMap"], 0);
}

} // namespace
} // namespace vantreval
