/*
 * Builds shader programs from small GLSL files in a temporary tree and checks them against what
 * the OpenGL driver reports: link status, stored uniform values and the current program. The
 * success cases run in the test process. The failure cases run in a child process, because a stage
 * that cannot be found, compiled or linked is expected to end the program with exit code 1. One
 * test swaps GLEW's function pointer for a counting version, so the counter and the saved pointer
 * are file-level state that it must set up and put back.
 */
#include "render/shader.h"
#include "support/gl_context.h"
#include "support/temp_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

using vantreval::Shader;
using vantreval::testing::TempTree;

const char* const vertex = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 modelMatrix;
out vec3 worldPosition;
void main() {
    worldPosition = (modelMatrix * vec4(position, 1)).xyz;
    gl_Position = vec4(worldPosition, 1);
}
)";

// Each uniform except unusedColour feeds the output, so the GLSL compiler has to keep it and its
// value can be read back.
const char* const fragment = R"(#version 430 core
in vec3 worldPosition;
uniform vec3 tint;
uniform float strength;
uniform int mode;
uniform mat3 basis;
uniform vec3 unusedColour;
out vec4 color;
void main() {
    color = vec4(basis * tint * strength + worldPosition * float(mode), 1);
}
)";

// Counts how often the driver is asked for a uniform location.
int uniformQueries = 0;
// Must hold the driver's function before the counting version is installed, which calls through it
// and would otherwise jump to null.
PFNGLGETUNIFORMLOCATIONPROC realGetUniformLocation = nullptr;
GLint GLAPIENTRY countingGetUniformLocation(GLuint program, const GLchar* name) {
    ++uniformQueries;
    return realGetUniformLocation(program, name);
}

class ShaderTest : public vantreval::testing::GlTest {
protected:
    TempTree tree{VANTREVAL_BINARY_DIR};
    // Keeps only the tree's own directory name: for a tree at /build/abc, "good.vert" becomes
    // "abc/good.vert". The expected messages are built from the same string.
    std::string relative(const std::string& name) const {
        return tree.path().filename().string() + "/" + name;
    }
    void SetUp() override {
        GlTest::SetUp();
        tree.write("good.vert", vertex);
        tree.write("good.frag", fragment);
    }
};

TEST_F(ShaderTest, LinksAndPrintsOneReadLinePerStage) {
    ::testing::internal::CaptureStdout();
    Shader shader(relative("good.vert"), relative("good.frag"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Read shader: " + relative("good.vert") + "\nRead shader: " + relative("good.frag") +
                  "\n");
    GLint linked = 0;
    glGetProgramiv(shader.programHandle(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

TEST_F(ShaderTest, UniformsLandInTheProgramAndEachNameIsQueriedOnce) {
    ::testing::internal::CaptureStdout();
    Shader shader(relative("good.vert"), relative("good.frag"));
    ::testing::internal::GetCapturedStdout();
    shader.use();
    realGetUniformLocation = __glewGetUniformLocation;
    // glGetUniformLocation is a GLEW macro for this pointer, so replacing it reroutes later
    // lookups. The shader is already built, so lookups made during construction are not counted.
    __glewGetUniformLocation = countingGetUniformLocation;
    uniformQueries = 0;
    // Three rounds of seven names make 21 calls. Seven queries in total means that each result is
    // remembered, including the -1 of the two names without a location.
    for (int round = 0; round < 3; ++round) {
        shader.setUniform("tint", glm::vec3(1, 2, 3));
        shader.setUniform("strength", 0.5f);
        shader.setUniform("mode", 7);
        shader.setUniform("basis", glm::mat3(2.0f));
        shader.setUniform("modelMatrix", glm::mat4(3.0f));
        shader.setUniform("unusedColour", glm::vec3(1)); // optimised away
        shader.setUniform("noSuchName", 1.0f);
    }
    // Restored before the lookups below, so that they and later tests reach the driver directly.
    __glewGetUniformLocation = realGetUniformLocation;
    EXPECT_EQ(uniformQueries, 7);
    EXPECT_EQ(shader.uniformLocation("noSuchName"), -1);
    EXPECT_EQ(shader.uniformLocation("unusedColour"), -1);

    const GLuint program = shader.programHandle();
    GLfloat tint[3] = {};
    glGetUniformfv(program, shader.uniformLocation("tint"), tint);
    EXPECT_EQ(tint[2], 3.0f);
    GLfloat strength = 0;
    glGetUniformfv(program, shader.uniformLocation("strength"), &strength);
    EXPECT_EQ(strength, 0.5f);
    GLint mode = 0;
    glGetUniformiv(program, shader.uniformLocation("mode"), &mode);
    EXPECT_EQ(mode, 7);
    GLfloat basis[9] = {};
    glGetUniformfv(program, shader.uniformLocation("basis"), basis);
    EXPECT_EQ(basis[0], 2.0f);
    // Matrices come back column by column, so index 1 is the first column's second row, off the
    // diagonal that mat3(2.0f) fills.
    EXPECT_EQ(basis[1], 0.0f);
    GLfloat model[16] = {};
    glGetUniformfv(program, shader.uniformLocation("modelMatrix"), model);
    EXPECT_EQ(model[15], 3.0f);
    // OpenGL silently ignores a uniform write to location -1, so the two absent names must leave
    // no error behind.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderTest, TwoShadersFromTheSameFilesAreIndependent) {
    ::testing::internal::CaptureStdout();
    auto first = std::make_unique<Shader>(relative("good.vert"), relative("good.frag"));
    Shader second(relative("good.vert"), relative("good.frag"));
    ::testing::internal::GetCapturedStdout();
    EXPECT_NE(first->programHandle(), second.programHandle());
    first->use();
    // Deleting a program that is in use only marks it for deletion and leaves it current, so the 0
    // below also needs the program to be unbound.
    first.reset();
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0); // destroying a shader leaves no program current
}

TEST_F(ShaderTest, VertexSyntaxErrorStopsBeforeTheFragmentStage) {
    tree.write("broken.vert", "#version 430 core\nvoid main() { gl_Position = vec4(1) }\n");
    // EXPECT_EXIT matches only stderr, so the child sends std::cout there; the parent's stream is
    // untouched. The absence of "good.frag" shows that the second stage was never reported.
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            Shader shader(relative("broken.vert"), relative("good.frag"));
        },
        ::testing::ExitedWithCode(1),
        ::testing::AllOf(
            ::testing::HasSubstr("Failed to compile shader: " + relative("broken.vert") + "\n"),
            ::testing::Not(::testing::HasSubstr("good.frag"))));
}

TEST_F(ShaderTest, MismatchedStagesStopAtTheLink) {
    // Each stage is valid alone, but no vertex output supplies missingInput, so the fault appears
    // only at the link.
    tree.write("needs.frag", "#version 430 core\nin vec3 missingInput;\nout vec4 color;\n"
                             "void main() { color = vec4(missingInput, 1); }\n");
    tree.write("plain.vert", "#version 430 core\nvoid main() { gl_Position = vec4(0); }\n");
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            Shader shader(relative("plain.vert"), relative("needs.frag"));
        },
        ::testing::ExitedWithCode(1),
        ::testing::AllOf(::testing::HasSubstr("Read shader: " + relative("needs.frag")),
                         ::testing::HasSubstr("Failed to link shader program:\n")));
}

// The shared GLSL put in by an include must not shift the line numbers the
// driver gives for the including file's own lines (source string 0).
TEST_F(ShaderTest, ErrorAfterAnIncludeNamesTheIncludersOwnLine) {
    tree.write("glow.frag", "#version 430 core\n#include \"bloom.glsl\"\nout vec4 color;\n"
                            "void main() { color = bloomPart(vec3(1)) }\n");
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            Shader shader(relative("good.vert"), relative("glow.frag"));
        },
        ::testing::ExitedWithCode(1),
        ::testing::AllOf(
            ::testing::HasSubstr("Failed to compile shader: " + relative("glow.frag") + "\n"),
            ::testing::HasSubstr("0:4(")));
}

TEST_F(ShaderTest, StageThatIsADirectoryStops) {
    // The path exists but is no regular file, and must give the same message as a file that is not
    // found.
    tree.makeDirectory("folder.vert");
    EXPECT_EXIT(
        {
            std::cout.rdbuf(std::cerr.rdbuf());
            Shader shader(relative("folder.vert"), relative("good.frag"));
        },
        ::testing::ExitedWithCode(1),
        ::testing::HasSubstr("Could not find shader file: " + relative("folder.vert")));
}

} // namespace
