#include "sdk/util/utils.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/platform/safe_file.h"
#include "engine/platform/url_opener.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/base/constants.h"
#include "sdk/base/game_settings.h"
#include "sdk/base/managers.h"

namespace TessalySDKSlim {
namespace fs = std::filesystem;

namespace {

using MutedSources = std::optional<std::vector<engine::Ref<engine::AudioSource>>>;
engine::WorldLocal<MutedSources> s_AudioSources;
// Whether the listed sources are still muted by us (a mute not yet followed by an unmute).
engine::WorldLocal<bool> s_MutePending;

engine::World* CurrentWorld() {
  return engine::World::Current();
}

void LogInfo(const std::string& text) {
  if (auto* w = CurrentWorld()) w->log().Info(text);
}
void LogWarning(const std::string& text) {
  if (auto* w = CurrentWorld()) w->log().Warning(text);
}
void LogError(const std::string& text) {
  if (auto* w = CurrentWorld()) w->log().Error(text);
}

// Opens the Android store page of `id` and reports it under `category`.
void OpenStore(const std::string& id, const char* emptyError, const char* category) {
  engine::World* world = CurrentWorld();
  if (!world) return;
  if (id.empty()) {
    world->log().Error(emptyError);
    return;
  }
  const std::string url = std::string(Utils::k_MarketUrl) + id;
  world->urls().Open(url);
  world->log().Error("OpenStore: " + url);
  // Found, never created: a store button must not start the analytics services.
  if (AnalyticsManager* analytics = FindManager(&ManagersBase::Analytics))
    analytics->LogEvent(category, id, Constants::k_None, 0, {});
}

// The path with symbolic links resolved as far as it exists; empty when that fails.
fs::path Resolved(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(p, ec);
  return ec ? fs::path() : r;
}

// Whether `p` lies inside `folder` (both already resolved); the folder itself is not inside.
bool IsStrictlyInside(const fs::path& p, const fs::path& folder) {
  auto rel = p.lexically_relative(folder);
  if (rel.empty() || rel == ".") return false;
  return *rel.begin() != "..";
}

bool IsInsideOrSame(const fs::path& p, const fs::path& folder) {
  auto rel = p.lexically_relative(folder);
  return !rel.empty() && (rel == "." || *rel.begin() != "..");
}

bool HasParentStep(const fs::path& p) {
  for (const auto& part : p)
    if (part == "..") return true;
  return false;
}

void LogFileException(const std::string& message) {
  // The SDK's line for a failed file operation; C++ carries no stack trace.
  LogError("Exception: " + message + "  Stack: ");
}

// Copies one file; `sourceRoot` and `destRoot` are the folders the copy must stay in.
bool CopyOne(const fs::path& source, const fs::path& dest, const fs::path& sourceRoot,
             const fs::path& destRoot, bool overwrite) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(source, ec))) {
    fs::path target = Resolved(source);
    if (target.empty() || !IsStrictlyInside(target, Resolved(sourceRoot))) {
      LogError("Utils-CopyFile: not following the link " + source.string() + ", it leads out of " +
               sourceRoot.string());
      return false;
    }
  }
  auto destStatus = fs::symlink_status(dest, ec);
  if (fs::is_symlink(destStatus)) {
    LogError("Utils-CopyFile: not writing through the link " + dest.string());
    return false;
  }
  fs::path destParent = Resolved(dest.parent_path());
  if (destParent.empty() || !IsInsideOrSame(destParent, Resolved(destRoot))) {
    LogError("Utils-CopyFile: " + dest.string() + " leads out of " + destRoot.string());
    return false;
  }
  if (fs::exists(destStatus) && !overwrite) return true;
  // A new file renamed over the destination's entry: writing into the existing file would
  // also change whatever else a hard link there shares it with.
  if (std::string error = engine::CopyFileAtomically(source, dest, overwrite); !error.empty()) {
    LogError("Utils-CopyFile: cannot copy " + source.string() + " to " + dest.string() + ": " +
             error);
    return false;
  }
  return true;
}

bool CopyFolderInside(const fs::path& source, const fs::path& dest, const fs::path& sourceRoot,
                      const fs::path& destRoot, bool debug, bool overwrite) {
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(dest, ec))) {
    LogError("Utils-CopyFolder: not writing through the link " + dest.string());
    return false;
  }
  if (!fs::exists(dest, ec)) {
    fs::create_directories(dest, ec);
    LogInfo("Creating Directory... " + dest.string());
    if (ec) {
      LogError("Utils-CopyFolder: cannot create " + dest.string() + ": " + ec.message());
      return false;
    }
  }
  fs::directory_iterator it(source, ec);
  if (ec) {
    LogError("Utils-CopyFolder: cannot read " + source.string() + ": " + ec.message());
    return false;
  }
  bool ok = true;
  std::vector<fs::path> folders;
  for (const auto& entry : it) {
    const fs::path& p = entry.path();
    bool isLink = entry.is_symlink(ec);
    if (isLink) {
      fs::path target = Resolved(p);
      if (target.empty() || !IsStrictlyInside(target, Resolved(sourceRoot))) {
        LogError("Utils-CopyFolder: not following the link " + p.string() + ", it leads out of " +
                 sourceRoot.string());
        ok = false;
        continue;
      }
      // A link to a folder inside would copy that folder twice (or forever, for a loop).
      if (fs::is_directory(target, ec)) continue;
    }
    if (entry.is_directory(ec) && !isLink) {
      folders.push_back(p);
    } else if (entry.is_regular_file(ec)) {
      fs::path target = dest / p.filename();
      LogInfo("Copying... " + target.string());
      ok = CopyOne(p, target, sourceRoot, destRoot, overwrite) && ok;
    }
  }
  for (const auto& f : folders)
    ok = CopyFolderInside(f, dest / f.filename(), sourceRoot, destRoot, debug, overwrite) && ok;
  return ok;
}

}  // namespace

void OpenAppStoreURL(const GeneralEditor& i_General) {
  Utils::OpenUrlStore(i_General.GooglePlayId, i_General.AppStoreId);
}

std::string Utils::GetUrlStore(const std::string& i_GooglePlayId,
                               const std::string& /*i_AppStoreId*/) {
  if (i_GooglePlayId.empty()) {
    LogError("Utils-GetUrlStore GooglePlayId is Empty");
    return "";
  }
  return k_MarketUrl + i_GooglePlayId;
}

void Utils::OpenUrlStore(const std::string& i_GooglePlayId, const std::string& /*i_AppStoreId*/) {
  OpenStore(i_GooglePlayId, "Utils-OpenUrlStore GooglePlayId is Empty", "OpenStoreURL");
}

void Utils::OpenCrossPromoUrlStore(const std::string& i_GooglePlayId,
                                   const std::string& /*i_AppStoreId*/) {
  OpenStore(i_GooglePlayId, "Utils-OpenCrossPromoUrlStore GooglePlayId is Empty",
            "OpenCrossPromoUrlStore");
}

void Utils::MuteAllAudioSources() {
  engine::World* world = CurrentWorld();
  if (!world) return;
  std::vector<engine::Ref<engine::AudioSource>> muted;
  for (engine::AudioSource* source : world->FindAllOfType<engine::AudioSource>()) {
    if (!source->isPlaying() || source->mute) continue;
    muted.emplace_back(source);
  }
  for (auto& source : muted) source->mute = true;
  // A second mute before the unmute finds the first one's sources already muted; they stay on
  // the list, or the unmute would leave them silent for good.
  MutedSources& stored = *s_AudioSources;
  if (*s_MutePending && stored) {
    for (auto& source : *stored)
      if (source && std::find(muted.begin(), muted.end(), source) == muted.end())
        muted.push_back(source);
  }
  stored = std::move(muted);
  *s_MutePending = true;
}

void Utils::UnMuteAllAudioSources() {
  if (!CurrentWorld()) return;
  MutedSources& stored = *s_AudioSources;
  if (!stored) return;
  *s_MutePending = false;
  for (auto& source : *stored)
    if (source) source->mute = false;
  if (stored->empty())
    LogWarning(
        "Utils-UnMuteAllAudioSources: was called but found 0 AudioSources, please check if this "
        "behavior is correct.");
}

const std::optional<std::vector<engine::Ref<engine::AudioSource>>>& Utils::m_AudioSources() {
  return *s_AudioSources;
}

engine::Vec3 Utils::WorldToUISpace(engine::Canvas& parentCanvas, engine::Vec3 worldPos) {
  engine::Camera* camera = engine::Camera::Main(parentCanvas.world());
  if (!camera) {
    parentCanvas.world().log().Warning("Utils-WorldToUISpace: no main camera");
    return {};
  }
  return ScreenToUISpace(parentCanvas, camera->WorldToScreenPoint(worldPos));
}

engine::Vec3 Utils::ScreenToUISpace(engine::Canvas& parentCanvas, engine::Vec3 i_ScreenPos) {
  // Canvases are drawn as screen-space overlays, so the conversion has no camera.
  engine::RectTransform& rect = parentCanvas.rectTransform();
  engine::Vec2 local;
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      rect, {i_ScreenPos.x, i_ScreenPos.y}, nullptr, local);
  return rect.node().TransformPoint({local.x, local.y, 0});
}

void Utils::SetVertexColor(engine::Color i_Color, engine::Mesh& i_Mesh) {
  i_Mesh.SetColors(
      std::vector<engine::Color>(static_cast<std::size_t>(i_Mesh.vertexCount()), i_Color));
}

bool Utils::RemoveFileOrDirectoryRelativePath(const std::string& i_Path) {
  engine::World* world = CurrentWorld();
  if (!world) return false;
  const fs::path folder = world->app().dataPath;
  const fs::path full = folder.string() + i_Path;  // joined as is, as callers expect
  std::error_code ec;
  // Nothing may be deleted outside the data folder: no parent steps, no link that leads out,
  // and never the folder itself.
  fs::path resolvedFolder = Resolved(folder);
  if (i_Path.find('\0') != std::string::npos || HasParentStep(fs::path(i_Path))) {
    LogFileException("refusing to delete outside the data folder: " + full.string());
    return false;
  }
  fs::path parent = Resolved(full.parent_path());
  fs::path target = parent.empty() ? fs::path() : parent / full.filename();
  if (resolvedFolder.empty() || target.empty() || !IsStrictlyInside(target, resolvedFolder) ||
      !IsStrictlyInside(full.lexically_normal(), folder.lexically_normal())) {
    LogFileException("refusing to delete outside the data folder: " + full.string());
    return false;
  }
  // The path always names a place inside the data folder ("/etc" is <data>/etc); whatever
  // exists at the same path elsewhere is not looked at.
  auto status = fs::symlink_status(full, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    LogFileException(ec.message());
    return false;
  }
  bool isLink = fs::is_symlink(status);
  if (fs::is_regular_file(status) || isLink) {
    // A link is removed itself; what it points to is never touched.
    if (!fs::remove(full, ec) || ec) {
      LogFileException(ec ? ec.message() : "cannot delete " + full.string());
      return false;
    }
    world->log().Error("Deleted " + full.string());
    return true;
  }
  if (fs::is_directory(status)) {
    // remove_all deletes links inside the folder, not their targets.
    fs::remove_all(full, ec);
    if (ec) {
      LogFileException(ec.message());
      return false;
    }
    world->log().Error("Deleted " + full.string());
    return true;
  }
  return false;
}

bool Utils::CopyFolder(const std::string& sourceFolder, const std::string& destFolder, bool i_Debug,
                       bool i_Overwrite) {
  // A destination inside the source would be copied into itself, one level deeper each time,
  // until the path grows too long.
  const fs::path resolvedSource = Resolved(sourceFolder);
  const fs::path resolvedDest = Resolved(destFolder);
  if (!resolvedSource.empty() && !resolvedDest.empty() &&
      IsInsideOrSame(resolvedDest, resolvedSource)) {
    LogError("Utils-CopyFolder: not copying " + sourceFolder + " into " + destFolder +
             ", which lies inside it");
    return false;
  }
  return CopyFolderInside(sourceFolder, destFolder, sourceFolder, destFolder, i_Debug, i_Overwrite);
}

bool Utils::CopyFile(const std::string& sourceFile, const std::string& destFile, bool i_Overwrite) {
  std::error_code ec;
  fs::path source(sourceFile), dest(destFile);
  if (!fs::exists(source, ec) || fs::is_directory(source, ec)) return true;
  fs::path sourceRoot = source.has_parent_path() ? source.parent_path() : fs::path(".");
  fs::path destRoot = dest.has_parent_path() ? dest.parent_path() : fs::path(".");
  return CopyOne(source, dest, sourceRoot, destRoot, i_Overwrite);
}

void Utils::QuitApplication() {
  if (engine::World* world = CurrentWorld()) world->Quit();
}

}  // namespace TessalySDKSlim
