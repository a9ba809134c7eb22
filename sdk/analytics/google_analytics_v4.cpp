/*
 * Forwards events and user properties to the world's Google Analytics client, which the first call
 * of either kind looks up and later calls reuse. The shared instance is one slot per world, filled
 * by OnCreate or, while empty, by a search in instance().
 */
#include "sdk/analytics/google_analytics_v4.h"

#include "sdk/services/google_analytics.h"

namespace TessalySDKSlim {

GoogleAnalyticsV4* GoogleAnalyticsV4::instance() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::Ref<GoogleAnalyticsV4>& slot = *s_Instance;
  // A search that finds nothing leaves the slot empty, so the next call searches again.
  if (!slot) slot = world->FindFirstOfType<GoogleAnalyticsV4>();
  return slot.get();
}

void GoogleAnalyticsV4::OnCreate() {
  if (!s_Instance->get()) *s_Instance = this;
}

void GoogleAnalyticsV4::LogEvent(std::string_view i_Category, std::string_view i_Action,
                                 std::string_view i_Label, std::int64_t i_Value) {
  if (!m_Client) m_Client = &world().Service<engine::services::GoogleAnalytics>();
  m_Client->LogEvent(i_Category, i_Action, i_Label, i_Value);
}

void GoogleAnalyticsV4::SetUserProperty(std::string_view i_Key, std::string_view i_Value) {
  if (!m_Client) m_Client = &world().Service<engine::services::GoogleAnalytics>();
  m_Client->SetUserProperty(i_Key, i_Value);
}

}  // namespace TessalySDKSlim
