/*
 * Scales and scrolls texture coordinates held in m_UVs, sending the whole array to a private mesh
 * clone every frame.
 */
#include "sdk/presentation/uv_panner.h"

#include "engine/core/world.h"

namespace TessalySDKSlim {

void UVPanner::OnStart() {
  if (!MeshHolder) MeshHolder = GetComponent<engine::MeshRenderer>();
  // Without a renderer or mesh, m_Mesh stays null and OnUpdate() does nothing.
  if (!MeshHolder || !MeshHolder->mesh) return;
  m_Mesh = MeshHolder->mesh->Clone();
  MeshHolder->mesh = m_Mesh;
  m_UVs = m_Mesh->uv();
  for (engine::Vec2& uv : m_UVs) uv = {uv.x * UVScale.x, uv.y * UVScale.y};
  m_Mesh->SetUv(m_UVs);
}

void UVPanner::OnUpdate() {
  if (!m_Mesh) return;
  const engine::Vec2 delta = UVPanDirection * (AnimationSpeed * world().time().deltaTime);
  for (engine::Vec2& uv : m_UVs) uv += delta;
  m_Mesh->SetUv(m_UVs);
}

}  // namespace TessalySDKSlim
