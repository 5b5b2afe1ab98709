# SPDX-License-Identifier: MIT
# Bash completion for vardomex-cli: options, format names, category names,
# unit names and aliases (quoted on the line, listed as they read), data
# files for the options that take a file.

# Prints the lines of "vardomex-cli ARGS" with the data-file options of the
# command line being completed, so that its own catalogue and aliases count.
_vardomex_cli_query() {
  local program=${COMP_WORDS[0]} i extra=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    case ${COMP_WORDS[i]} in
      --catalogue|--alias-file) extra+=("${COMP_WORDS[i]}" "${COMP_WORDS[i + 1]}") ;;
    esac
  done
  program=${program/#\~/$HOME}
  "$program" "${extra[@]}" "$@" 2>/dev/null
}

# Adds to COMPREPLY each line of standard input that starts with the word
# being completed ($1, as typed, perhaps opened with a quote); when none
# starts with it as typed, those that do ignoring case, as names are also
# found ignoring case. What bash inserts is quoted as the word is; a list
# that bash shows in place of inserting (several names that add nothing to
# the word) holds the names as they read.
_vardomex_cli_offer() {
  local typed=$1 word quote='' name names=() matches=() folded common
  case $typed in
    \"*) quote='"'; word=${typed#\"} ;;
    \'*) quote="'"; word=${typed#\'} ;;
    *) word=${typed//\\/} ;;
  esac
  mapfile -t names
  for folded in '' fold; do
    for name in "${names[@]}"; do
      if [[ -n $folded ]]; then
        [[ ${name,,} == "${word,,}"* ]] && matches+=("$name")
      else
        [[ $name == "$word"* ]] && matches+=("$name")
      fi
    done
    [[ ${#matches[@]} -gt 0 ]] && break
  done
  [[ ${#matches[@]} -eq 0 ]] && return
  common=${matches[0]}
  for name in "${matches[@]:1}"; do
    while [[ $name != "$common"* ]]; do common=${common%?}; done
  done
  local several='' slash='' unsafe=''
  [[ ${#matches[@]} -gt 1 ]] && several=yes
  for name in "${matches[@]}"; do
    [[ $name == */* ]] && slash=yes
    [[ $name == *[\\\"\$\`]* ]] && unsafe=yes
  done
  if [[ -n $several && ${#common} -le ${#word} ]]; then
    # Bash puts the names' common start, which is the word, back in place
    # of the word: as it was typed after an opening quote (when no name
    # would end the quote), or unchanged, or quoted again by bash itself
    # (which would show only the end of a name after a "/").
    local listed=yes
    case $quote in
      \') [[ " ${matches[*]}" == *\'* ]] && listed='' ;;
      \") [[ -n $unsafe ]] && listed='' ;;
      *) [[ $typed != "$word" && -n $slash ]] && listed='' ;;
    esac
    if [[ -n $listed ]]; then
      [[ -z $quote && $typed != "$word" ]] && compopt -o filenames 2> /dev/null
      COMPREPLY=("${matches[@]}")
      return
    fi
  fi
  # Several names with a "/" whose common start needs quoting open a double
  # quote, so that the list the next Tab shows can hold them as they read.
  [[ -z $quote && -n $several && -n $slash && -z $unsafe && $(printf '%q' "$common") != "$common" ]] && quote='"'
  for name in "${matches[@]}"; do
    if [[ $quote == "'" ]]; then
      COMPREPLY+=("'${name//\'/\'\\\'\'}'")  # Baker's: 'Baker'\''s dozen'
    elif [[ -n $quote ]]; then
      COMPREPLY+=("$quote$name$quote")
    else
      COMPREPLY+=("$(printf '%q' "$name")")
    fi
  done
}

_vardomex_cli() {
  COMPREPLY=()
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  case $prev in
    -f|--format)
      _vardomex_cli_offer "$cur" < <(printf '%s\n' automatic scientific decimal commas)
      return ;;
    --system)
      _vardomex_cli_offer "$cur" < <(printf '%s\n' us imperial metric)
      return ;;
    -d|--decimals)
      _vardomex_cli_offer "$cur" < <(printf '%s\n' 0 1 2 3 4 5 6 7 8 9)
      return ;;
    -c|--category|--list)
      _vardomex_cli_offer "$cur" < <(_vardomex_cli_query --list | cut -f3)
      return ;;
    -o|--output|--catalogue|--info-file|--alias-file)
      COMPREPLY=($(compgen -f -- "$cur"))
      return ;;
  esac
  if [[ $cur == -* && $cur != -[0-9.]* ]]; then
    _vardomex_cli_offer "$cur" < <(printf '%s\n' --category --format --decimals --digits --system --formula --all \
      --list --names --describe --table --output --catalogue --info-file --alias-file --paths \
      --help --version -c -f -d -o -h)
    return
  fi
  _vardomex_cli_offer "$cur" < <(_vardomex_cli_query --names; echo to)
}
complete -F _vardomex_cli vardomex-cli
