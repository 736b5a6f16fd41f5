# Writes the static site (run by web/CMakeLists.txt with cmake -P): the page with the build's
# version and the maker's addresses, its modules in one bundle, the engine, the icons, and last
# the service worker, whose cache name carries a hash of every file it caches.
foreach(var SOURCE_DIR IMAGES_DIR SCREENSHOTS_DIR ENGINE_DIR SITE_DIR RSVG_CONVERT ESBUILD VERSION
            SHORT_VERSION CONTACT_MAIL PRODUCT_URL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "assemble.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${SITE_DIR})
file(MAKE_DIRECTORY ${SITE_DIR}/app ${SITE_DIR}/engine ${SITE_DIR}/icons)

set(DRALVO_SHORT_VERSION ${SHORT_VERSION})
set(DRALVO_CONTACT_MAIL ${CONTACT_MAIL})
set(DRALVO_PRODUCT_URL ${PRODUCT_URL})
string(REGEX REPLACE "^[A-Za-z][A-Za-z0-9+.-]*://" "" DRALVO_PRODUCT_CAPTION "${PRODUCT_URL}")
# The page's script and every module it imports, bundled into one module at assembly: the first
# visit fetches one file where it fetched nine, a round trip less before the first result over
# HTTP/1.1's six connections. The engine stays a file of its own, loaded by engine.js's dynamic
# import, and is asked for first with its WebAssembly, then the bundle; none waits for another.
set(APP_BUNDLE app/dralvo-calc.js)
set(DRALVO_MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"engine/dralvo-engine.js\">\n")
string(APPEND DRALVO_MODULE_PRELOADS "<script type=\"module\" src=\"${APP_BUNDLE}\"></script>")
# The page's own two images go inside it as drawings (not <img> elements, which would each be a
# request and a document of their own to decode): inline_image(<svg> <size> <variable>) sets the
# variable to the picture at <size> CSS pixels, hidden from screen readers as the text beside it
# names it.
function(inline_image svg size variable)
  file(READ ${IMAGES_DIR}/${svg} image)
  string(REGEX REPLACE "<\\?xml[^>]*>[ \n]*" "" image "${image}")
  string(REGEX REPLACE "<!--[^>]*-->[ \n]*" "" image "${image}")
  string(REGEX REPLACE "<svg ([^>]*) width=\"[0-9]+\" height=\"[0-9]+\""
         "<svg \\1 width=\"${size}\" height=\"${size}\" aria-hidden=\"true\" focusable=\"false\""
         image "${image}")
  string(STRIP "${image}" image)
  if(NOT image MATCHES "^<svg .*width=\"${size}\"")
    message(FATAL_ERROR "${svg} has no size to replace")
  endif()
  set(${variable} "${image}" PARENT_SCOPE)
endfunction()
inline_image(dralvo-calc.svg 28 DRALVO_TITLE_IMAGE)
inline_image(help.svg 20 DRALVO_HELP_IMAGE)

# The style sheet goes inside the page, so that its first paint waits for no other file; so
# does the script that keeps the taps and keys made before the page's modules run, which must
# be there from the first paint on.
file(READ ${SOURCE_DIR}/style.css style)
set(style "\n${style}")
set(DRALVO_STYLE "<style>${style}</style>")
file(READ ${SOURCE_DIR}/early.js early)
set(early "\n${early}")
set(DRALVO_EARLY_SCRIPT "<script>${early}</script>")

# base64_sha256(<text> <variable>): the SHA-256 of the text in base64, as a policy's hash
# source names an inline element's text ('sha256-...'). Three bytes of the digest make four
# characters; its 32 bytes end with two, padded.
function(base64_sha256 text variable)
  string(SHA256 hex "${text}")
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(out "")
  foreach(at RANGE 0 59 6)
    string(SUBSTRING ${hex} ${at} 6 group)
    math(EXPR bits "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${bits} >> ${shift}) & 63")
      string(SUBSTRING ${alphabet} ${index} 1 c)
      string(APPEND out ${c})
    endforeach()
  endforeach()
  string(SUBSTRING ${hex} 60 4 group)
  math(EXPR bits "0x${group} << 2")
  foreach(shift 12 6 0)
    math(EXPR index "(${bits} >> ${shift}) & 63")
    string(SUBSTRING ${alphabet} ${index} 1 c)
    string(APPEND out ${c})
  endforeach()
  set(${variable} "${out}=" PARENT_SCOPE)
endfunction()
base64_sha256("${style}" style_hash)
base64_sha256("${early}" early_hash)

# The page's Content-Security-Policy: its own files only, its two inline elements by their
# hashes, WebAssembly compiled from its own file, no plugins, no <base>, forms to itself, and
# no HTML or script written from strings (Trusted Types; the page builds its nodes). Every host
# gets it in the page; a server also sends it as a header with frame-ancestors, which a <meta>
# cannot say (scripts/lib/serve_site.mjs reads it from the page; docs/hosting.md). The one
# Trusted Types policy is the page's own, which gives the service worker's address (update.js).
set(policy "default-src 'self'"
  "script-src 'self' 'sha256-${early_hash}' 'wasm-unsafe-eval'"
  "style-src 'sha256-${style_hash}'"
  "object-src 'none'"
  "base-uri 'none'"
  "form-action 'self'"
  "require-trusted-types-for 'script'"
  "trusted-types dralvo-calc")
list(JOIN policy "; " policy)
set(DRALVO_POLICY_META "<meta http-equiv=\"Content-Security-Policy\" content=\"${policy}\">")
configure_file(${SOURCE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)
file(COPY ${SOURCE_DIR}/manifest.webmanifest DESTINATION ${SITE_DIR})
# Run from the modules' folder, so that the bundle names each module by its file name alone
# whatever the build tree; not minified, so that its names stay those of the sources.
execute_process(
  COMMAND ${ESBUILD} main.js --bundle --format=esm --charset=utf8 --log-level=warning
          --external:../engine/dralvo-engine.js --outfile=${SITE_DIR}/${APP_BUNDLE}
  WORKING_DIRECTORY ${SOURCE_DIR}/app
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "esbuild could not bundle the page's modules")
endif()
file(COPY ${IMAGES_DIR}/dralvo-calc.svg DESTINATION ${SITE_DIR}/icons)

foreach(name dralvo-engine.js dralvo-engine.wasm)
  if(NOT EXISTS ${ENGINE_DIR}/${name})
    message(FATAL_ERROR "The engine's ${ENGINE_DIR}/${name} is missing: build dralvo_web_engine")
  endif()
  file(COPY ${ENGINE_DIR}/${name} DESTINATION ${SITE_DIR}/engine)
endforeach()

# draw(<svg> <png> <size> [rsvg-convert options...]): one PNG of a square image.
function(draw svg png size)
  execute_process(
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ARGN} -o ${SITE_DIR}/icons/${png}
            ${IMAGES_DIR}/${svg}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed for ${png}")
  endif()
endfunction()
# The install icons; the maskable one on the theme colour with the picture inside the central
# circle that every mask keeps (80 % of the side).
draw(dralvo-calc.svg dralvo-calc-192.png 192)
draw(dralvo-calc.svg dralvo-calc-512.png 512)
draw(dralvo-calc.svg dralvo-calc-maskable-512.png 320 --page-width=512 --page-height=512
     --left=96 --top=96 "--background-color=#303090")
# The favicon.
draw(dralvo-calc.svg dralvo-calc-56.png 56)

# The install sheet's screenshots, taken by tests/web/take_shots.mjs.
file(MAKE_DIRECTORY ${SITE_DIR}/screenshots)
foreach(name phone desktop)
  file(COPY_FILE ${SCREENSHOTS_DIR}/web-install-${name}.png ${SITE_DIR}/screenshots/${name}.png)
endforeach()

# The cache's name hashes every file but the worker itself; its list holds every file the page
# loads, in a fixed order ("./" is the page as it is first opened), the install icons and
# screenshots aside.
file(GLOB_RECURSE files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(SORT files)
set(list "'./'")
set(hashes "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(NOT file MATCHES "^screenshots/|-(192|512)\\.png$")
    string(APPEND list ", '${file}'")
  endif()
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING ${digest} 0 12 digest)
set(DRALVO_CACHE_VERSION "${VERSION}-${digest}")
set(DRALVO_SITE_FILES "${list}")
configure_file(${SOURCE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
