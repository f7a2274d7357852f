; a_10a — 仮の場面。本文はあとから書く。
@if story 208 & 1
  @calendar 0728
@else
  @calendar 0727
@end
@bg B-02 夕 fade
@music M04
@char QUI01 笑顔
キルベ「部員がふたりでも、部は部だよ」
