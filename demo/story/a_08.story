; a_08 — 仮の場面。本文はあとから書く。
@if story 208 & 1
  @calendar 0725
@else
  @calendar 0724
@end
@bg B-04 夜 fade
@music M04
@char QUI01 照れ
キルベ「部員がふたりでも、部は部だよ」
@se SE05
坂の上で、灯台がゆっくりと光を回していた。
@choice
- 灯台へ向かう
- 家に帰る
