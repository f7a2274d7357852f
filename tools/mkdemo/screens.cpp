/*
 * Composes still pictures of the title's screens from layers of the generated pictures and writes
 * each as a binary PPM. WriteScreens makes a fresh Stage per screen, lets a lambda stack layers,
 * button looks and text on its canvas, then saves it. Later calls paint over earlier ones, so
 * their order is the stacking order. An unknown picture or layer name throws and ends the run.
 * IsScreenPicture lists the pictures the lambdas use, so the two must change together.
 */
#include "tools/mkdemo/screens.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>

#include "demo/layout.h"
#include "demo/screen_samples.h"
#include "tools/mkdemo/font.h"

namespace mkdemo {
namespace {

namespace lay = demo::layout;

// One screen in the making: a canvas and a name index over pictures it does not own.
class Stage {
 public:
  explicit Stage(const std::vector<NamedPicture>& pictures) : canvas_(lay::kStageWidth, lay::kStageHeight, Hex(0)) {
    // Only the address is kept, so the vector must outlive the Stage unchanged. If a name occurs
    // twice, emplace keeps the first.
    for (const NamedPicture& p : pictures) byName_.emplace(p.name, &p.picture);
  }

  const Picture& Get(const std::string& name) const {
    const auto it = byName_.find(name);
    if (it == byName_.end()) throw std::runtime_error("no picture " + name + " for the screens");
    return *it->second;
  }

  // One layer, as a picture plane or a single-layer control shows it (moved
  // by dx and dy).
  void Layer(const std::string& picture, const std::string& layer, int dx = 0, int dy = 0) {
    const PictureLayer& l = Get(picture).Layers()[Index(picture, layer)];
    Over(canvas_, l.pixels, l.left + dx, l.top + dy);
  }
  // Look `look` of a button (the look layers follow the base).
  void Button(const std::string& picture, const std::string& name, int look) {
    // Look 0 is the layer right after the base, look 3 the fourth after it. The caller must pass a
    // look the picture has.
    const PictureLayer& l = Get(picture).Layers()[Index(picture, name) + 1 + look];
    Over(canvas_, l.pixels, l.left, l.top);
  }
  // Text typed into a text layer: lines of `size`-pixel glyphs, `pitch` apart,
  // in the colours of its inks.
  void Text(const std::string& picture, const std::string& name, const std::vector<std::string>& lines, int size, int pitch,
            int originX = 0) {
    const Picture& p = Get(picture);
    const std::size_t base = Index(picture, name);
    // The inks are the clipped layers directly after the text layer; the first unclipped one ends
    // the run. Each ink paints all the lines at its own left and top, so without inks nothing is
    // drawn.
    for (std::size_t ink = base + 1; ink < p.Layers().size() && p.Layers()[ink].clipped; ++ink) {
      const PictureLayer& l = p.Layers()[ink];
      // The top left pixel stands for the whole ink; its own alpha is ignored.
      Color c = l.pixels.At(0, 0);
      c.a = 1;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const Mask m = Gothic().Render(lines[i], size);
        PaintMask(canvas_, m, l.left + originX, l.top + static_cast<int>(i) * pitch + (pitch - size) / 2 - size / 8, c);
      }
    }
  }
  void Dim(float amount) {
    for (int y = 0; y < canvas_.Height(); ++y)
      for (int x = 0; x < canvas_.Width(); ++x) canvas_.Blend(x, y, Hex(0x000000), amount);
  }
  void Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // The header is text but the pixels are raw bytes, so the file is opened as binary to keep
    // newline translation away from them. Alpha is not written.
    out << "P6\n" << canvas_.Width() << " " << canvas_.Height() << "\n255\n";
    for (int y = 0; y < canvas_.Height(); ++y)
      for (int x = 0; x < canvas_.Width(); ++x) {
        const Color& c = canvas_.At(x, y);
        // Rounds to the nearest byte: 0.5 gives 127.5, stored as 128.
        for (float v : {c.r, c.g, c.b}) out.put(static_cast<char>(std::lround(Clamp01(v) * 255)));
      }
    // A failed open is caught here too, since the stream stays in its error state through the
    // writes.
    if (!out) throw std::runtime_error("cannot write " + path);
  }

 private:
  // The first layer of that name wins. Button and Text count onwards from this index, so layer
  // order in the picture matters.
  std::size_t Index(const std::string& picture, const std::string& layer) const {
    const auto& layers = Get(picture).Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (layers[i].name == layer) return i;
    throw std::runtime_error("no layer " + layer + " in " + picture);
  }

  std::map<std::string, const Picture*> byName_;
  Raster canvas_;
};

void StoryBackdrop(Stage& s) {
  s.Layer(demo::samples::kBackground, demo::samples::kBackgroundLayer);
  s.Layer(demo::samples::kCharacter, demo::samples::kCharacterLayer);
}


// Balloon and name plate go down first, or they would cover their texts.
void Message(Stage& s) {
  s.Layer("TEXT", "吹き出しあり");
  s.Layer("TEXT", "名前");
  s.Text("TEXT", "名前文字", {demo::samples::kPlate}, 24, 24);
  s.Text("TEXT", "メッセージ文字", {std::begin(demo::samples::kMessage), std::end(demo::samples::kMessage)}, 24, lay::kLinePitch);
}

}  // namespace

bool IsScreenPicture(const std::string& name) {
  static const std::set<std::string> kNames = {"TEXT", "WAIT", "START", "MENU", "SAVELOAD", "SYSTEM", "SYSTEM1", "SYSTEM2",
                                               "SYSTEM3", "SYSTEM4", "SYSTEM5", "CALENDAR", "LOGO", "CGMENU", "CGMODE",
                                               "SOUND", "SOUND1", "SOUND2", "HISTORY", demo::samples::kBackground,
                                               demo::samples::kCharacter, demo::samples::kGalleryPage, demo::samples::kEvent,
                                               "B-10", "OSK01", "QUI01", "POR02", "HEL01", "NES01", "TAV01", "RIN01"};
  return kNames.count(name) > 0;
}

void WriteScreens(const std::vector<NamedPicture>& pictures, const std::string& directory) {
  // The directory must exist already, since ofstream does not create it. A throw leaves the files
  // of earlier screens in place.
  auto screen = [&](const std::string& name, auto&& draw) {
    Stage s(pictures);
    draw(s);
    s.Save(directory + "/" + name + ".ppm");
  };
  screen("01-logo", [](Stage& s) { s.Layer("LOGO", "ビデ倫"); });
  screen("02-maker", [](Stage& s) { s.Layer("LOGO", "タルミナ"); });
  screen("03-title", [](Stage& s) {
    s.Layer("START", "タイトル");
    for (const char* b : {"1-1", "1-3", "1-4", "1-5", "1-6"}) s.Button("START", b, 0);
    // Left out of the loop above, so it is drawn once, in its second look.
    s.Button("START", "1-2", 1);
  });
  screen("04-story", [](Stage& s) {
    StoryBackdrop(s);
    Message(s);
  });
  screen("05-choice", [](Stage& s) {
    StoryBackdrop(s);
    s.Layer("TEXT", "吹き出しなし");
    s.Layer("TEXT", "名前");
    s.Text("TEXT", "名前文字", {"  選択肢  "}, 24, 24);
    // Drawn before the choice lines, so that they stay on top of it.
    s.Button("TEXT", "選択肢２", 0);
    s.Text("TEXT", "メッセージ文字", {std::begin(demo::samples::kChoices), std::end(demo::samples::kChoices)}, 24, lay::kLinePitch);
  });
  screen("06-menu", [](Stage& s) {
    StoryBackdrop(s);
    Message(s);
    s.Layer("MENU", "メニュー");
    for (const char* b : {"ロード", "スキップ", "消去", "システム", "終了"}) s.Button("MENU", b, 0);
    s.Button("MENU", "セーブ", 1);
  });
  screen("07-save", [](Stage& s) {
    s.Layer("SAVELOAD", "セーブ１");
    s.Button("SAVELOAD", "ページ２", 0);
    const char* bars[] = {"バー１", "バー２", "バー３", "バー４", "バー５"};
    const char* labels[] = {"文字１", "文字２", "文字３", "文字４", "文字５"};
    for (int k = 0; k < 5; ++k) {
      s.Button("SAVELOAD", bars[k], k == 1 ? 1 : 0);
      s.Text("SAVELOAD", labels[k], {demo::samples::kSlots[k]}, 16, 32, 24);
    }
    s.Button("SAVELOAD", "戻る", 0);
    // Comes last, so the frame lies over the bars and their texts.
    s.Layer("SAVELOAD", "飾り枠セーブ");
  });
  screen("08-system", [](Stage& s) {
    s.Layer("SYSTEM", "システム");
    for (const char* b : {"メッセージ", "BGM", "ボイス", "効果音", "画面効果", "OK", "キャンセル"}) s.Button("SYSTEM", b, 0);
    // The loop has already drawn BGM in look 0; look 1 goes over it.
    s.Button("SYSTEM", "BGM", 1);
    s.Button("SYSTEM1", "普通", 2);
    s.Button("SYSTEM1", "速い", 0);
    const int levels[] = {8, 10, 6};
    const char* rows[] = {"SYSTEM2", "SYSTEM3", "SYSTEM4"};
    // Each row has layers named 0 to 10. Its level (8, 10 or 6) takes look 2; in the first row 9
    // also takes look 1, and the rest take look 0.
    for (int r = 0; r < 3; ++r)
      for (int j = 0; j <= 10; ++j) s.Button(rows[r], std::to_string(j), j == levels[r] ? 2 : (r == 0 && j == 9 ? 1 : 0));
    s.Button("SYSTEM5", "ON", 3);
    s.Button("SYSTEM5", "OFF", 0);
  });
  screen("09-calendar", [](Stage& s) {
    s.Layer("CALENDAR", "7/");
    s.Layer("CALENDAR", "22");
  });
  screen("10-wait", [](Stage& s) {
    StoryBackdrop(s);
    Message(s);
    s.Layer("WAIT", "ノーマル");
    s.Layer("WAIT", "しばらくお待ちください");
  });
  screen("11-gallery", [](Stage& s) {
    s.Layer("CGMENU", "背景");
    for (const char* b : {"QUILBE", "NESSEL", "TAVA"}) s.Button("CGMENU", b, 0);
    s.Button("CGMENU", "PORVIN", 2);
  });
  screen("12-gallery-page", [](Stage& s) {
    s.Layer("CGMODE", "背景");
    for (const char* b : {"戻る", "前へ", "次へ"}) s.Button("CGMODE", b, 0);
    for (int t = 0; t < 9; ++t) {
      const std::string name = "0" + std::to_string(t + 1);
      // 05 takes look 2, 08 and 09 look 0, the others look 1. The test for 4 must come first,
      // since 4 is also below 7.
      s.Button(demo::samples::kGalleryPage, name, t == 4 ? 2 : t < 7 ? 1 : 0);
    }
  });
  screen("13-event", [](Stage& s) { s.Layer(demo::samples::kEvent, demo::samples::kEventLayer); });
  screen("15-cast", [](Stage& s) {
    s.Layer("B-10", "昼");
    const char* cast[] = {"OSK01", "QUI01", "POR02", "HEL01", "NES01", "TAV01", "RIN01"};
    const char* faces[] = {"笑顔", "通常", "驚き", "通常", "照れ", "笑顔", "怒り"};
    // Shifts run from -270 to 270 in steps of 90, so the fourth figure stays where its picture
    // puts it.
    for (int i = 0; i < 7; ++i) s.Layer(cast[i], faces[i], -270 + i * 90);
  });
  screen("16-history", [](Stage& s) {
    StoryBackdrop(s);
    Message(s);
    s.Layer("HISTORY", "背景");
    s.Layer("HISTORY", "スクロールバー");
    // The newest rows are shown: the thumb rests at the bottom of its track.
    s.Layer("HISTORY", "つまみ", 0, 26 * 14 - 44);
    s.Button("HISTORY", "ボイス", 0);
    s.Button("HISTORY", "戻る", 0);
    // Names and body share size and pitch, so equal indexes belong to the same row. Empty strings
    // hold rows open: the second name is entry 6, one row above the choice in entry 7.
    s.Text("HISTORY", "履歴名前", {demo::samples::kPlate, "", "", "", "", "", "カ イ"}, 20, 26);
    s.Text("HISTORY", "履歴本文",
           {"", demo::samples::kMessage[0], demo::samples::kMessage[1], "", "岬の先で、灯台がゆっくりと一度まわった。", "",
            "", demo::samples::kChoices[0]},
           20, 26);
  });
  screen("14-sound", [](Stage& s) {
    s.Layer("SOUND", "背景");
    s.Button("SOUND", "戻る", 0);
    for (int k = 1; k <= 22; ++k) {
      // Pads to two digits, so 5 becomes 05. Of these, 01 to 11 come from SOUND1 and 12 to 22 from
      // SOUND2.
      const std::string name = (k < 10 ? "0" : "") + std::to_string(k);
      s.Button(k <= 11 ? "SOUND1" : "SOUND2", name, k == 20 ? 2 : k == 5 ? 1 : 0);
    }
  });
}

}  // namespace mkdemo
