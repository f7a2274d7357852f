// The gallery table the program compiles in: one entry per picture the CG
// gallery can show, in the order of the heroines' pages. An entry's index is the
// index of its seen flag in the system data; the table ends at the first entry
// without a match name. Character pictures unlock on any expression; event
// pictures unlock per variant.
#pragma once

namespace demo {

// Lists the gallery's pictures as one flat, constant array that serves two purposes: what to show
// for a thumbnail, and which picture on the stage unlocks it. The first five fields describe the
// display, matchFile and matchLayer the unlocking, and heroine and page say where the entry
// belongs. Because the position in the array also numbers the seen flag, the order is part of the
// stored data: a row inserted or moved gives the flags after it to other pictures. The constants
// beside the table repeat facts about its rows and must be kept in step by hand.
struct GalleryEntry {
  const char* kindDirectory;  // "CHAR" or "EVENT"
  const char* file;           // the full picture
  // Separate from matchLayer because the two can differ: a character entry shows "通常" in the
  // gallery, whichever expression unlocked it. No row at present uses the empty form.
  const char* layer;          // the layer shown; empty for the merged image
  // The number in the name counts from one while page counts from zero, so page 1 of QUILBE is
  // "CG-Q2". The letter follows the heroine: Q, P, N or T.
  const char* pagePicture;    // picture in "CGMODE" holding the page's thumbnails
  // Runs from "01" to "09" and starts again on each page. With p as the entry's position among its
  // heroine's entries, from 0, it is p % 9 + 1 in two digits. E-03 "02" follows two character
  // pictures and seven event variants, so p is 9, which gives page 1 and thumbnail "01".
  const char* thumbnail;      // the thumbnail button's layer in the page picture
  // Equal to file in every row, but null in the closing row, so test it before comparing names.
  const char* matchFile;      // shown file (without extension) that unlocks the entry
  // Null in the character rows, which makes one entry cover all the expressions of a costume. The
  // event rows repeat layer here, so seeing E-01 "01" leaves "02" and "03" locked.
  const char* matchLayer;     // shown layer that must match too; null for any
  // Also the index into kGalleryPages, and the same numbering as heroine in kEvents.
  int heroine;                // 0 QUILBE, 1 PORVIN, 2 NESSEL, 3 TAVA
  // Equals the entry's position among its heroine's entries divided by kGalleryPageSize, and stays
  // below her number in kGalleryPages.
  int page;                   // the heroine's page, from 0
};

// Eight character pictures, two for each heroine, and the 110 event variants of kEvents. The
// closing row is not counted, so valid entry indices run from 0 to 117.
inline constexpr int kGalleryEntryCount = 118;
// Each number is the heroine's entries divided by nine, rounded up. QUILBE and PORVIN have 41
// entries each, NESSEL 14 and TAVA 22, which gives 5, 5, 2 and 3. A heroine whose last page is
// full needs a higher number here as soon as she gains an entry.
inline constexpr int kGalleryPages[] = {5, 5, 2, 3};  // pages per heroine
// The last page of a heroine may hold fewer: five entries for QUILBE, PORVIN and NESSEL, four for
// TAVA. Changing the size means renumbering page, pagePicture and thumbnail throughout the table,
// since the rows store the results.
inline constexpr int kGalleryPageSize = 9;

// The extra element is the closing row. Its heroine and page are 0, the same as QUILBE's first
// page, so a search by those fields must stop at the null matchFile or at kGalleryEntryCount
// before looking at them. The heroines' entries start at indices 0, 41, 82 and 96. More rows than
// the declared size fail to compile, but missing rows are silently zero-filled, and a loop that
// trusts kGalleryEntryCount would then meet null names.
inline constexpr GalleryEntry kGalleryTable[kGalleryEntryCount + 1] = {
    {"CHAR", "QUI01", "通常", "CG-Q1", "01", "QUI01", nullptr, 0, 0},
    {"CHAR", "QUI02", "通常", "CG-Q1", "02", "QUI02", nullptr, 0, 0},
    {"EVENT", "E-01", "01", "CG-Q1", "03", "E-01", "01", 0, 0},
    {"EVENT", "E-01", "02", "CG-Q1", "04", "E-01", "02", 0, 0},
    {"EVENT", "E-01", "03", "CG-Q1", "05", "E-01", "03", 0, 0},
    {"EVENT", "E-02", "01", "CG-Q1", "06", "E-02", "01", 0, 0},
    {"EVENT", "E-02", "02", "CG-Q1", "07", "E-02", "02", 0, 0},
    {"EVENT", "E-02", "03", "CG-Q1", "08", "E-02", "03", 0, 0},
    {"EVENT", "E-03", "01", "CG-Q1", "09", "E-03", "01", 0, 0},
    {"EVENT", "E-03", "02", "CG-Q2", "01", "E-03", "02", 0, 1},
    {"EVENT", "E-03", "03", "CG-Q2", "02", "E-03", "03", 0, 1},
    {"EVENT", "E-04", "01", "CG-Q2", "03", "E-04", "01", 0, 1},
    {"EVENT", "E-04", "02", "CG-Q2", "04", "E-04", "02", 0, 1},
    {"EVENT", "E-04", "03", "CG-Q2", "05", "E-04", "03", 0, 1},
    {"EVENT", "E-05", "01", "CG-Q2", "06", "E-05", "01", 0, 1},
    {"EVENT", "E-05", "02", "CG-Q2", "07", "E-05", "02", 0, 1},
    {"EVENT", "E-05", "03", "CG-Q2", "08", "E-05", "03", 0, 1},
    {"EVENT", "E-06", "01", "CG-Q2", "09", "E-06", "01", 0, 1},
    {"EVENT", "E-06", "02", "CG-Q3", "01", "E-06", "02", 0, 2},
    {"EVENT", "E-06", "03", "CG-Q3", "02", "E-06", "03", 0, 2},
    {"EVENT", "E-07", "01", "CG-Q3", "03", "E-07", "01", 0, 2},
    {"EVENT", "E-07", "02", "CG-Q3", "04", "E-07", "02", 0, 2},
    {"EVENT", "E-07", "03", "CG-Q3", "05", "E-07", "03", 0, 2},
    {"EVENT", "E-08", "01", "CG-Q3", "06", "E-08", "01", 0, 2},
    {"EVENT", "E-08", "02", "CG-Q3", "07", "E-08", "02", 0, 2},
    {"EVENT", "E-08", "03", "CG-Q3", "08", "E-08", "03", 0, 2},
    {"EVENT", "E-09", "01", "CG-Q3", "09", "E-09", "01", 0, 2},
    {"EVENT", "E-09", "02", "CG-Q4", "01", "E-09", "02", 0, 3},
    {"EVENT", "E-09", "03", "CG-Q4", "02", "E-09", "03", 0, 3},
    {"EVENT", "E-10", "01", "CG-Q4", "03", "E-10", "01", 0, 3},
    {"EVENT", "E-10", "02", "CG-Q4", "04", "E-10", "02", 0, 3},
    {"EVENT", "E-10", "03", "CG-Q4", "05", "E-10", "03", 0, 3},
    {"EVENT", "E-11", "01", "CG-Q4", "06", "E-11", "01", 0, 3},
    {"EVENT", "E-11", "02", "CG-Q4", "07", "E-11", "02", 0, 3},
    {"EVENT", "E-11", "03", "CG-Q4", "08", "E-11", "03", 0, 3},
    {"EVENT", "E-12", "01", "CG-Q4", "09", "E-12", "01", 0, 3},
    {"EVENT", "E-12", "02", "CG-Q5", "01", "E-12", "02", 0, 4},
    {"EVENT", "E-12", "03", "CG-Q5", "02", "E-12", "03", 0, 4},
    {"EVENT", "E-13", "01", "CG-Q5", "03", "E-13", "01", 0, 4},
    {"EVENT", "E-13", "02", "CG-Q5", "04", "E-13", "02", 0, 4},
    {"EVENT", "E-13", "03", "CG-Q5", "05", "E-13", "03", 0, 4},
    {"CHAR", "POR01", "通常", "CG-P1", "01", "POR01", nullptr, 1, 0},
    {"CHAR", "POR02", "通常", "CG-P1", "02", "POR02", nullptr, 1, 0},
    {"EVENT", "E-14", "01", "CG-P1", "03", "E-14", "01", 1, 0},
    {"EVENT", "E-14", "02", "CG-P1", "04", "E-14", "02", 1, 0},
    {"EVENT", "E-14", "03", "CG-P1", "05", "E-14", "03", 1, 0},
    {"EVENT", "E-15", "01", "CG-P1", "06", "E-15", "01", 1, 0},
    {"EVENT", "E-15", "02", "CG-P1", "07", "E-15", "02", 1, 0},
    {"EVENT", "E-15", "03", "CG-P1", "08", "E-15", "03", 1, 0},
    {"EVENT", "E-16", "01", "CG-P1", "09", "E-16", "01", 1, 0},
    {"EVENT", "E-16", "02", "CG-P2", "01", "E-16", "02", 1, 1},
    {"EVENT", "E-16", "03", "CG-P2", "02", "E-16", "03", 1, 1},
    {"EVENT", "E-17", "01", "CG-P2", "03", "E-17", "01", 1, 1},
    {"EVENT", "E-17", "02", "CG-P2", "04", "E-17", "02", 1, 1},
    {"EVENT", "E-17", "03", "CG-P2", "05", "E-17", "03", 1, 1},
    {"EVENT", "E-18", "01", "CG-P2", "06", "E-18", "01", 1, 1},
    {"EVENT", "E-18", "02", "CG-P2", "07", "E-18", "02", 1, 1},
    {"EVENT", "E-18", "03", "CG-P2", "08", "E-18", "03", 1, 1},
    {"EVENT", "E-19", "01", "CG-P2", "09", "E-19", "01", 1, 1},
    {"EVENT", "E-19", "02", "CG-P3", "01", "E-19", "02", 1, 2},
    {"EVENT", "E-19", "03", "CG-P3", "02", "E-19", "03", 1, 2},
    {"EVENT", "E-20", "01", "CG-P3", "03", "E-20", "01", 1, 2},
    {"EVENT", "E-20", "02", "CG-P3", "04", "E-20", "02", 1, 2},
    {"EVENT", "E-20", "03", "CG-P3", "05", "E-20", "03", 1, 2},
    {"EVENT", "E-21", "01", "CG-P3", "06", "E-21", "01", 1, 2},
    {"EVENT", "E-21", "02", "CG-P3", "07", "E-21", "02", 1, 2},
    {"EVENT", "E-21", "03", "CG-P3", "08", "E-21", "03", 1, 2},
    {"EVENT", "E-22", "01", "CG-P3", "09", "E-22", "01", 1, 2},
    {"EVENT", "E-22", "02", "CG-P4", "01", "E-22", "02", 1, 3},
    {"EVENT", "E-22", "03", "CG-P4", "02", "E-22", "03", 1, 3},
    {"EVENT", "E-23", "01", "CG-P4", "03", "E-23", "01", 1, 3},
    {"EVENT", "E-23", "02", "CG-P4", "04", "E-23", "02", 1, 3},
    {"EVENT", "E-23", "03", "CG-P4", "05", "E-23", "03", 1, 3},
    {"EVENT", "E-24", "01", "CG-P4", "06", "E-24", "01", 1, 3},
    {"EVENT", "E-24", "02", "CG-P4", "07", "E-24", "02", 1, 3},
    {"EVENT", "E-24", "03", "CG-P4", "08", "E-24", "03", 1, 3},
    {"EVENT", "E-25", "01", "CG-P4", "09", "E-25", "01", 1, 3},
    {"EVENT", "E-25", "02", "CG-P5", "01", "E-25", "02", 1, 4},
    {"EVENT", "E-25", "03", "CG-P5", "02", "E-25", "03", 1, 4},
    {"EVENT", "E-26", "01", "CG-P5", "03", "E-26", "01", 1, 4},
    {"EVENT", "E-26", "02", "CG-P5", "04", "E-26", "02", 1, 4},
    {"EVENT", "E-26", "03", "CG-P5", "05", "E-26", "03", 1, 4},
    {"CHAR", "NES01", "通常", "CG-N1", "01", "NES01", nullptr, 2, 0},
    {"CHAR", "NES02", "通常", "CG-N1", "02", "NES02", nullptr, 2, 0},
    {"EVENT", "E-27", "01", "CG-N1", "03", "E-27", "01", 2, 0},
    {"EVENT", "E-27", "02", "CG-N1", "04", "E-27", "02", 2, 0},
    {"EVENT", "E-27", "03", "CG-N1", "05", "E-27", "03", 2, 0},
    {"EVENT", "E-28", "01", "CG-N1", "06", "E-28", "01", 2, 0},
    {"EVENT", "E-28", "02", "CG-N1", "07", "E-28", "02", 2, 0},
    {"EVENT", "E-28", "03", "CG-N1", "08", "E-28", "03", 2, 0},
    {"EVENT", "E-29", "01", "CG-N1", "09", "E-29", "01", 2, 0},
    {"EVENT", "E-29", "02", "CG-N2", "01", "E-29", "02", 2, 1},
    {"EVENT", "E-29", "03", "CG-N2", "02", "E-29", "03", 2, 1},
    {"EVENT", "E-30", "01", "CG-N2", "03", "E-30", "01", 2, 1},
    {"EVENT", "E-30", "02", "CG-N2", "04", "E-30", "02", 2, 1},
    {"EVENT", "E-30", "03", "CG-N2", "05", "E-30", "03", 2, 1},
    {"CHAR", "TAV01", "通常", "CG-T1", "01", "TAV01", nullptr, 3, 0},
    {"CHAR", "TAV02", "通常", "CG-T1", "02", "TAV02", nullptr, 3, 0},
    {"EVENT", "E-31", "01", "CG-T1", "03", "E-31", "01", 3, 0},
    {"EVENT", "E-31", "02", "CG-T1", "04", "E-31", "02", 3, 0},
    {"EVENT", "E-31", "03", "CG-T1", "05", "E-31", "03", 3, 0},
    {"EVENT", "E-32", "01", "CG-T1", "06", "E-32", "01", 3, 0},
    {"EVENT", "E-32", "02", "CG-T1", "07", "E-32", "02", 3, 0},
    {"EVENT", "E-32", "03", "CG-T1", "08", "E-32", "03", 3, 0},
    {"EVENT", "E-33", "01", "CG-T1", "09", "E-33", "01", 3, 0},
    {"EVENT", "E-33", "02", "CG-T2", "01", "E-33", "02", 3, 1},
    {"EVENT", "E-33", "03", "CG-T2", "02", "E-33", "03", 3, 1},
    {"EVENT", "E-34", "01", "CG-T2", "03", "E-34", "01", 3, 1},
    {"EVENT", "E-34", "02", "CG-T2", "04", "E-34", "02", 3, 1},
    {"EVENT", "E-34", "03", "CG-T2", "05", "E-34", "03", 3, 1},
    {"EVENT", "E-35", "01", "CG-T2", "06", "E-35", "01", 3, 1},
    {"EVENT", "E-35", "02", "CG-T2", "07", "E-35", "02", 3, 1},
    {"EVENT", "E-35", "03", "CG-T2", "08", "E-35", "03", 3, 1},
    {"EVENT", "E-36", "01", "CG-T2", "09", "E-36", "01", 3, 1},
    {"EVENT", "E-36", "02", "CG-T3", "01", "E-36", "02", 3, 2},
    {"EVENT", "E-36", "03", "CG-T3", "02", "E-36", "03", 3, 2},
    {"EVENT", "E-37", "01", "CG-T3", "03", "E-37", "01", 3, 2},
    {"EVENT", "E-37", "02", "CG-T3", "04", "E-37", "02", 3, 2},
    {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

}  // namespace demo
