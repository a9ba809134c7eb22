file(REMOVE_RECURSE
  "libgame_automation.a"
)
