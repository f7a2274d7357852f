// The staff roll's cards ("STAFF", layers "01" …): who made the demo title.
#pragma once

namespace demo {

struct Credit {
  const char* role;
  const char* names[3];
};

inline constexpr Credit kCredits[] = {
    {"七月の灯台", {"Orvane デモタイトル", "", ""}},
    {"シナリオ", {"灯台守の会", "", ""}},
    {"キャラクター", {"キルベ", "ポルヴィン", "ネッセル　ターヴァ"}},
    {"背景・彩色", {"タルミナ美術部", "", ""}},
    {"音楽・効果音", {"タルミナ音響室", "", ""}},
    {"プログラム", {"Orvane プロジェクト", "", ""}},
    {"制作", {"タルミナ", "", ""}},
    {"ご覧いただきありがとうございました", {"また、夏に。", "", ""}},
};
inline constexpr int kCreditCount = 8;

}  // namespace demo
