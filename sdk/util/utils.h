#pragma once
// The SDK's static toolbox: store links and the store openers (each opening reported to
// analytics), muting and unmuting of every playing sound, world and screen points in a UI
// canvas's space, a few list, dictionary and file helpers, and the function-name pass-through
// used in log texts. Everything runs on the main thread of the current world; the only state is
// the list of sounds muted (and whether they are still muted), kept per world.
//
// File helpers are confined to their folders: RemoveFileOrDirectoryRelativePath deletes only
// inside the application's data folder, and the copy helpers never follow a symbolic link that
// leads out of the folder they read or write.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "sdk/base/asset_fields.h"
#include "sdk/base/game_settings.h"
#include "sdk/util/extension_methods.h"

namespace engine {
class AudioSource;
class Canvas;
class Mesh;
}  // namespace engine

namespace TessalySDKSlim {

class Utils {
 public:
  /// The Android store link's start; the Google Play id follows it.
  static constexpr const char* k_MarketUrl = "market://details?id=";

  /// Returns `i_FuncName` unchanged; log texts pass function names through it.
  static std::string GetFuncName(std::string_view i_FuncName) { return std::string(i_FuncName); }

  /// "market://details?id=" + the Google Play id; empty (with an error line) for an empty id.
  static std::string GetUrlStore(const std::string& i_GooglePlayId,
                                 const std::string& i_AppStoreId);
  /// Opens the store page, logs "OpenStore: <link>" and reports "OpenStoreURL"; an empty id is
  /// refused with an error line.
  static void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
  /// As OpenUrlStore for a promoted game, reporting "OpenCrossPromoUrlStore".
  static void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId,
                                     const std::string& i_AppStoreId);

  /// Mutes every active source that is playing and not muted, and remembers those, together
  /// with the ones an earlier mute not yet undone remembered.
  static void MuteAllAudioSources();
  /// Unmutes the sources muted last (destroyed ones are skipped); nothing before any mute; a
  /// warning when the last mute found none.
  static void UnMuteAllAudioSources();
  /// The sources muted by the mutes since the last unmute; nullopt before the first mute.
  static const std::optional<std::vector<engine::Ref<engine::AudioSource>>>& m_AudioSources();

  /// The world position at which an element of `parentCanvas` is drawn over `worldPos` as the
  /// main camera sees it; the origin (with a warning) when there is no main camera.
  static engine::Vec3 WorldToUISpace(engine::Canvas& parentCanvas, engine::Vec3 worldPos);
  /// The world position at which an element of `parentCanvas` is drawn over a screen point.
  static engine::Vec3 ScreenToUISpace(engine::Canvas& parentCanvas, engine::Vec3 i_ScreenPos);

  /// Sets every vertex colour of the mesh to `i_Color`.
  static void SetVertexColor(engine::Color i_Color, engine::Mesh& i_Mesh);

  /// The number of names the enumeration declares (its AssetFields::EnumNames table).
  template <class E>
  static int GetEnumLength() {
    return static_cast<int>(AssetFields::EnumNames<E>::values.size());
  }

  /// Negates the value in place.
  static void ToggleBool(bool& i_Value) { i_Value = !i_Value; }

  /// Removes every null entry (empty or destroyed), walking from the last index down.
  template <class T>
  static void ClearNullInList(std::vector<T>& i_List) {
    for (std::size_t i = i_List.size(); i-- > 0;)
      if (ExtensionMethods::IsNull(i_List[i]))
        i_List.erase(i_List.begin() + static_cast<std::ptrdiff_t>(i));
  }
  /// Removes every key whose value is null; nothing for a missing or empty dictionary.
  template <class Dictionary>
  static void ClearNullInDic(Dictionary* i_SortedList) {
    if (!i_SortedList || i_SortedList->empty()) return;
    std::vector<typename Dictionary::key_type> nullKeys;
    for (const auto& [key, value] : *i_SortedList)
      if (ExtensionMethods::IsNull(value)) nullKeys.push_back(key);
    for (const auto& key : nullKeys) i_SortedList->erase(key);
  }
  template <class Dictionary>
  static void ClearNullInDic(Dictionary& i_SortedList) {
    ClearNullInDic(&i_SortedList);
  }
  /// Creates the sorted list when there is none, then empties it.
  template <class V>
  static void InitAndClearDic(std::unique_ptr<std::map<int, V>>& i_SortedList) {
    if (!i_SortedList) i_SortedList = std::make_unique<std::map<int, V>>();
    i_SortedList->clear();
  }

  /// Deletes the file or folder at the data folder's path followed by `i_Path` (joined as is:
  /// "/Sub/file.txt"), logging "Deleted <path>"; false when nothing is there, and false with an
  /// "Exception: " error line when the path would lead out of the data folder (or is the
  /// folder itself) or the deletion fails. An absolute path still names a place inside the
  /// data folder.
  static bool RemoveFileOrDirectoryRelativePath(const std::string& i_Path);
  /// Copies the files of `sourceFolder` into `destFolder` (created when missing) and its
  /// subfolders recursively, logging each step; an existing file is replaced only with
  /// `i_Overwrite`. Links that lead out of the source folder are not followed, and nothing is
  /// written through a link in the destination. False (with an error line) when any copy
  /// failed or was refused; what could be copied is copied. A destination inside the source
  /// (or the source itself) is refused with one error line and nothing written.
  static bool CopyFolder(const std::string& sourceFolder, const std::string& destFolder,
                         bool i_Debug, bool i_Overwrite);
  /// Copies one file when it exists (replacing the destination only with `i_Overwrite`);
  /// nothing for a missing source. A source that is a link to another folder, or a destination
  /// that is a link, is refused with an error line. False when the copy failed or was refused.
  static bool CopyFile(const std::string& sourceFile, const std::string& destFile,
                       bool i_Overwrite);

  /// Asks the engine to quit the application.
  static void QuitApplication();
  /// Editor only (clears the editor's console); nothing at run time.
  static void ClearConsole() {}
};

/// Opens the game's store page through Utils::OpenUrlStore with the group's GooglePlayId and
/// AppStoreId (which reports "OpenStoreURL"; an empty Play id is its error line).
void OpenAppStoreURL(const GeneralEditor& i_General);

}  // namespace TessalySDKSlim
