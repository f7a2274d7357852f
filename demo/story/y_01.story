; y_01 — 仮の場面。本文はあとから書く。
@if story 208 & 1
  @calendar 0730
@else
  @calendar 0729
@end
@bg B-06 夜 fade
@music M04
@event E-03 02
キルベ「……ね、少しだけ屋上に寄っていかない？」
@quake
オスク「よう。また寝坊か？」
@choice
- 灯台へ向かう
- 家に帰る
