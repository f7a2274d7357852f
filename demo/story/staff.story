; staff — スタッフロール。M21 に乗せて、クレジットのカード 01〜08 を 7800 ms ごとに出す。台詞はない。
@window off
@nameplate off
@music M21 once
@bg STAFF 01 fade
@at 7800
@bg STAFF 02 fade
@at 15600
@bg STAFF 03 fade
@at 23400
@bg STAFF 04 fade
@at 31200
@bg STAFF 05 fade
@at 39000
@bg STAFF 06 fade
@at 46800
@bg STAFF 07 fade
@at 54600
@bg STAFF 08 fade
@at 62400
