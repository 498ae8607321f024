#pragma once
// The canvases' pass in the render system's UI stage: lays the canvases out and draws their
// graphics in order, each through Graphic::Draw.
namespace engine {

class World;

namespace UIRenderPass {
// Adds the pass to the world's render system once; false when the UI is built without
// the render module (nothing is drawn then).
bool Register(World& world);
}  // namespace UIRenderPass

}  // namespace engine
