# shellcheck shell=bash
# Bash completion of dralvo-convert: its options, and the unit tags, which the program lists
# itself (dralvo-convert --list), matched without regard to case as the program matches them.
# Installed as /usr/share/bash-completion/completions/dralvo-convert.
_dralvo_convert() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()
  case $prev in
    --separator)
      mapfile -t COMPREPLY < <(compgen -W ", ." -- "$cur")
      return
      ;;
    --delimiter)
      mapfile -t COMPREPLY < <(compgen -W "tab ; ," -- "$cur")
      return
      ;;
    --column) return ;;
  esac
  if [[ $cur == --* ]]; then
    mapfile -t COMPREPLY < <(compgen -W \
      "--line --separator --column --delimiter --list --help --version" -- "$cur")
    return
  fi
  local tags=() tag word units=0 i
  while IFS=$'\t' read -r tag _; do tags+=("${tag,,}"); done < <("${COMP_WORDS[0]}" --list 2>/dev/null)
  # After two units comes a file: bash's own file names (-o default).
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i],,}
    case ${COMP_WORDS[i - 1]} in --separator | --delimiter | --column) continue ;; esac
    [[ " ${tags[*]} " == *" $word "* ]] && units=$((units + 1))
  done
  [ "$units" -ge 2 ] && return
  while IFS=$'\t' read -r tag _; do
    [[ ${tag,,} == "${cur,,}"* ]] && COMPREPLY+=("$tag")
  done < <("${COMP_WORDS[0]}" --list 2>/dev/null)
}
complete -o default -F _dralvo_convert dralvo-convert
