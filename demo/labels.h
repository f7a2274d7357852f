// What the buttons of the menu screens say (their layer names are fixed by the
// program; these are the words drawn on them).
#pragma once

namespace demo::labels {

struct Button {
  const char* layer;
  const char* label;
};

inline constexpr Button kStartNormal[] = {{"1-1", "はじめから"}, {"1-2", "つづきから"}, {"1-3", "設定"},
                                          {"1-4", "ギャラリー"}, {"1-5", "サウンド"},   {"1-6", "終了"}};
inline constexpr Button kStartSetup[] = {{"2-2", "インストール"}, {"2-3", "DirectX"}, {"2-4", "WMA ランタイム"},
                                         {"2-5", "お読みください"}, {"2-6", "終了"}};
inline constexpr Button kMenu[] = {{"セーブ", "セーブ"},   {"ロード", "ロード"}, {"スキップ", "スキップ"},
                                   {"消去", "窓を消す"},   {"システム", "設定"}, {"履歴", "履歴"},
                                   {"オート", "オート"},   {"終了", "タイトルへ"}};
inline constexpr Button kSettingRows[] = {{"メッセージ", "文字の速さ"}, {"BGM", "音楽"}, {"ボイス", "音声"},
                                          {"効果音", "効果音"},         {"画面効果", "画面効果"}};

}  // namespace demo::labels
