/*
 * Checks how starting and stopping the framework changes OpenGL state, by reading bindings, buffer
 * sizes and console output back. Without a context, start-up must refuse and leave both handles at
 * zero. With one, it makes its teapot program current unless the caller already has a program in
 * use, and stopping it clears that program again. The last test provokes a driver error and
 * examines what the debug output prints.
 */
#include "framework/debug_output.h"
#include "framework/startup_check/framework.h"
#include "framework/teapot.h"
#include "render/shader.h"
#include "support/gl_context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using FrameworkTest = vantreval::testing::GlTest;

GLint currentProgram() {
    // Starts at -1, which no program has, so a query that writes nothing cannot pass for 0, no
    // program in use.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

TEST(FrameworkWithoutContext, RefusesAndCreatesNothing) {
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(vantreval::initFramework());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "No context available. Exiting.\n");
    EXPECT_EQ(vantreval::builtInProgram(), 0u);
    EXPECT_EQ(vantreval::builtInVertexArray(), 0u);
}

TEST_F(FrameworkTest, BuiltInShaderIsCurrentUntilTheFrameworkIsDestroyed) {
    ASSERT_TRUE(vantreval::initFramework());
    ASSERT_NE(vantreval::builtInProgram(), 0u);
    EXPECT_EQ(currentProgram(), static_cast<GLint>(vantreval::builtInProgram()));
    EXPECT_EQ(vantreval::builtInIndexCount(), vantreval::teapotIndexCount);

    // The teapot's buffers hold exactly its data.
    const vantreval::TeapotData teapot = vantreval::makeTeapot();
    glBindVertexArray(vantreval::builtInVertexArray());
    GLint elementBuffer = 0, size = 0;
    // The element buffer binding belongs to the vertex array, so binding the array above is enough
    // to query it.
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
    ASSERT_NE(elementBuffer, 0);
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, static_cast<GLint>(teapot.indices.size() * sizeof(teapot.indices[0])));
    GLint arrayBuffer = 0;
    // GL_ARRAY_BUFFER is not vertex array state, so the buffer behind attribute 0 is looked up and
    // bound before its size is read.
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size, static_cast<GLint>(teapot.positions.size() * sizeof(teapot.positions[0])));
    glBindVertexArray(0);

    vantreval::destroyFramework();
    EXPECT_EQ(currentProgram(), 0);
    EXPECT_EQ(vantreval::builtInProgram(), 0u);
}

TEST_F(FrameworkTest, ProgramAlreadyCurrentIsKept) {
    vantreval::Shader own; // any linked program will do
    own.use();
    ASSERT_TRUE(vantreval::initFramework());
    EXPECT_EQ(currentProgram(), static_cast<GLint>(own.programHandle()));
    EXPECT_EQ(vantreval::builtInProgram(), 0u);
    vantreval::destroyFramework();
}

TEST_F(FrameworkTest, DriverErrorsReachTheConsole) {
    vantreval::installDebugOutput();
    ::testing::internal::CaptureStdout();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, 0x1234); // invalid enum
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, ::testing::StartsWith("OpenGL Error: "));
    EXPECT_THAT(output, ::testing::HasSubstr("[Source = API, Type = Error, Severity = "));
    // One newline means the bad call printed a single line.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1);
}

} // namespace
