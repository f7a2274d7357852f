; routea — 仮の場面。本文はあとから書く。
@bg B-03 夕 fade
@music M04
@char QUI01 悲しみ
キルベ「部員がふたりでも、部は部だよ」
@quake
リンネ「お兄ちゃん、朝ごはん冷めちゃうよ」
@choice
- うなずく
- 首を横に振る
