; pro07a — 仮の場面。本文はあとから書く。
@bg B-05 夜 fade
@music M06
@char NES01 怒り
ネッセル「……この本、最後のページがないの」
