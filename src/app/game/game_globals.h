#pragma once
// What the window shows of the player's run: its toggles and figures, its
// camera and its state. A run keeps all of these as its own (world.h); these
// globals are the window's view of the player's run, written in one place
// after each of its steps, so the renderer, the HUD, the sound and the tools
// read them without holding the run. No run reads them back.
//
// The index of the game's globals: who writes, who reads, how long they live.
//
// | global (where)                                  | writer                                   | readers                                   | lifetime |
// |---|---|---|---|
// | wireframe, backfaceCulling, drawNormals, drawTexcoords (render/render_toggles.h) | applyStartToggles (the settings, before the run), then Game::showWorld | raster state, setPerFrameUniforms | process |
// | gammaCorrection, hdrEnabled, bloomEnabled, exposure (render/render_toggles.h) | Game::showWorld                 | scene renderer, composite                 | process |
// | showHud, health, pbrPreview, boostMode (here)    | Game::showWorld                          | scene renderer, the HUD's tests           | process |
// | isWalking, isIdle (here)                         | Game::showWorld                          | the tools                                 | process |
// | gameState (run/game_rules.h)                | Game::showWorld                          | the sound, the demo's end, tests          | process |
// | camera (physics/camera.h)                        | Game::showWorld                          | the demo's steering, the pad, tests       | process |
// | physicsWorld (physics/physics_world.h)           | Game::start (initialise)                 | the runs' scenes (its debug stream)       | process, never released |
// | glyphs, quadVao, quadVbo (render/text_renderer.h) | loadFont                                | renderText                                | the context |
// | fullScreenQuadVao/Vbo (render/render_passes.h)    | renderQuad on first use                 | renderQuad                                | the context |
// | scaleInUse (hud/hud.cpp, file scope)              | Hud::applyScale, Hud::shutdown           | the overlay's scale query              | process |
// | chosenPad, padsChanged (app/gamepad_source.cpp, file scope) | GLFW's joystick callback, the pad reading | the pad reading                | process |
// | state, signalStack (framework/crash_handler.cpp, file scope) | installCrashHandler, the signal handler | the signal handler             | process |
// | texts (hud/drawn_texts.cpp, file scope)          | the panels' noteDrawnText, Hud::beginFrame | drawnTexts (tests)                      | process |
// | widestRowLabel, widestAtFontSize (hud/options_panel.cpp, file scope) | the options' rows | the options' label column            | process |
// | the chosen language, LANGUAGE (framework/translation.cpp) | startTranslations                 | tr, gettext                               | process |
//
// Time is no global: the game's clock lives in the run's session
// (game_session.h) and is handed to whatever reads it.
#include "run/game_rules.h"
#include "render/render_toggles.h"

namespace vantreval {

inline bool showHud = true;
inline int health = 100;
inline bool pbrPreview = false;
inline bool boostMode = false;
inline bool isWalking = false;
inline bool isIdle = true;
// The player's run's state, as the window shows it.
inline GameState gameState;

} // namespace vantreval
