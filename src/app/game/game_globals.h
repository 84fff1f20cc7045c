#pragma once
// Toggles and figures the input record changes and the frame reads. Everything
// runs on the main thread, so plain globals are enough; each has one writer.
//
// The index of the game's globals: who writes, who reads, how long they live.
//
// | global (where)                                  | writer                                   | readers                                   | lifetime |
// |---|---|---|---|
// | wireframe, backfaceCulling, drawNormals, drawTexcoords (render/render_toggles.h) | applyStartToggles, then applyInputRecord (app/game/input_record.cpp) | raster state, setPerFrameUniforms | process |
// | gammaCorrection, hdrEnabled, bloomEnabled, exposure (render/render_toggles.h) | applyInputRecord | scene renderer, composite | process |
// | showHud, health, pbrPreview, boostMode (here)    | applyInputRecord                         | frame steps 3 and 4, scene renderer       | process |
// | isWalking, isIdle (here)                         | applyInputRecord, from the record's walking | the frame's animator choice            | process |
// | gameState (app/game/game_rules.h)                | Game::start (reset), applyGameRules, the frame's step 9 (winTime) | the frame, the demo's end, tests | one run |
// | camera (physics/camera.h)                        | applyInputRecord (turn, zoom), Game::start, placeCamera | the frame, the demo's steering | process |
// | physicsWorld (physics/physics_world.h)           | Game::start (initialise), the frame's step 7 | the player, the camera's obstruction | process, never released |
// | glyphs, quadVao, quadVbo (render/text_renderer.h) | loadFont                                | renderText                                | the context |
// | fullScreenQuadVao/Vbo (render/render_passes.h)    | renderQuad on first use                 | renderQuad                                | the context |
//
// Time is no global: the game's clock lives in the session (game_session.h)
// and is handed to whatever reads it.
#include "render/render_toggles.h"

namespace vantreval {

inline bool showHud = true;
inline int health = 100;
inline bool pbrPreview = false;
inline bool boostMode = false;
inline bool isWalking = false;
inline bool isIdle = true;

} // namespace vantreval
