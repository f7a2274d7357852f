// Everyone who speaks in the story, in the order the message window searches
// them: a message that begins with a speaker's prefix is that speaker's line.
// The game reads the table to show the name plate, pick the window's style and
// play the voice; storyc reads it to refuse a speaker the story does not have
// and to number the voiced lines exactly as the game will play them.
//
// The heroines come first and are the only voiced speakers; each keeps her
// voice folder and counter slot, since every voice file's number depends on
// them. A speaker without a picture has a stage key no picture file begins
// with, so his lines always get the plain window.
#pragma once

#include <string_view>

namespace demo {

struct Speaker {
  const char* prefix;       // the name as the story writes it, and "「"
  const char* replacement;  // what takes the prefix's place in the text
  const char* plate;        // what the name plate shows; empty: no plate
  const char* stageKey;     // on stage when plane 1's picture file begins with it
  const char* voice;        // the voice folder under VOICE; empty: unvoiced
  int voiceSlot;            // the speaker's voice counter; -1: unvoiced
};

inline constexpr Speaker kSpeakers[] = {
    {"キルベ「", "", "キ ル ベ", "QUI", "QUILBE", 0},
    {"ポルヴィン「", "", "ポ ル ヴ ィ ン", "POR", "PORVIN", 1},
    {"ネッセル「", "", "ネ ッ セ ル", "NES", "NESSEL", 2},
    {"ターヴァ「", "", "タ ー ヴ ァ", "TAV", "TAVA", 3},
    {"オスク「", "", "オ ス ク", "OSK", "", -1},
    {"ヘルダ「", "", "ヘ ル ダ", "HEL", "", -1},
    {"リンネ「", "", "リ ン ネ", "RIN", "", -1},
    {"カイ「", "", "カ イ", "KAI", "", -1},
    {"ハルム「", "", "ハ ル ム", "HAR", "", -1},
    {"ミレイ「", "", "ミ レ イ", "MIR", "", -1},
    {"ドルテ「", "", "ド ル テ", "DOR", "", -1},
    {"駅員「", "", "駅 員", "STA", "", -1},
    {"キルベの母「", "", "キルベの母", "QMO", "", -1},
    // A voice heard before its owner is met.
    {"？？？「", "", "？ ？ ？", "UNK", "", -1},
    {"漁師「", "", "漁 師", "FSH", "", -1},
    {"オスクの叔父「", "", "オスクの叔父", "OJI", "", -1},
    {"ターヴァの母「", "", "ターヴァの母", "TMO", "", -1},
    {"店主「", "", "店 主", "SHP", "", -1},
    {"常連「", "", "常 連", "REG", "", -1},
    {"子ども「", "", "子 ど も", "KID", "", -1},
    {"八百屋「", "", "八 百 屋", "GRO", "", -1},
    {"運転手「", "", "運 転 手", "DRV", "", -1},
    {"クラスメイト「", "", "クラスメイト", "CLS", "", -1},
    // Loudspeakers: the words are heard, nobody is named.
    {"アナウンス「", "", "", "ANN", "", -1},
    {"放送「", "", "", "PA", "", -1},
};

// The first speaker whose prefix begins the text; null when none does.
inline const Speaker* FindSpeaker(std::string_view text) {
  for (const Speaker& speaker : kSpeakers)
    if (text.starts_with(speaker.prefix)) return &speaker;
  return nullptr;
}

}  // namespace demo
