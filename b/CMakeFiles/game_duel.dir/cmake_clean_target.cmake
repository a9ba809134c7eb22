file(REMOVE_RECURSE
  "libgame_duel.a"
)
