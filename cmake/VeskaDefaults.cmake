# Warnings as errors for our own targets; sanitizers for the whole build when asked.
if(VESKA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Qt's lower-case keywords (slots, signals, emit) clash with ordinary names of ours; the
# Q_SLOTS / Q_SIGNALS / Q_EMIT forms are used instead.
add_compile_definitions(QT_NO_KEYWORDS)

function(veska_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
