#pragma once
// Internal to the OpenGL drawing code (scene back end and interface renderer): builds shader programs.
// The context must be current. Ids are OpenGL's GLuint, spelled out so that this header needs no GL header.
#include <string>

namespace engine::GlProgram {

// Compiles and links a vertex and a fragment shader into a program; 0 with the driver's log in `error`
// when either does not compile or they do not link (nothing is left behind then).
unsigned Link(const std::string& vertexSource, const std::string& fragmentSource, std::string* error);

}  // namespace engine::GlProgram
