; routeb — 仮の場面。本文はあとから書く。
@bg B-05 夕
@music M05
@char POR01 照れ
ポルヴィン「おーい！　自転車、乗ってく？」
@choice
- うなずく
- 首を横に振る
