; pro01 — 仮の場面。本文はあとから書く。
@bg B-07 昼 fade
@music M04
@char QUI01 通常
キルベ「部員がふたりでも、部は部だよ」
@choice
- 灯台へ向かう
- 家に帰る
