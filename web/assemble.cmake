# Writes the static site (run by web/CMakeLists.txt with cmake -P): the page with the build's
# version and the maker's addresses, its scripts, the engine, the icons, and last the service
# worker, whose cache name carries a hash of every file it caches.
foreach(var SOURCE_DIR IMAGES_DIR ENGINE_DIR SITE_DIR RSVG_CONVERT VERSION SHORT_VERSION
            CONTACT_MAIL PRODUCT_URL)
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
file(GLOB app_files ${SOURCE_DIR}/app/*.js)
# Every module of the page and the engine's are preloaded with the page, so that none waits for
# the one that imports it; main.js itself is the page's script.
set(DRALVO_MODULE_PRELOADS "")
foreach(file IN LISTS app_files)
  get_filename_component(name ${file} NAME)
  if(NOT name STREQUAL "main.js")
    string(APPEND DRALVO_MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"app/${name}\">\n")
  endif()
endforeach()
string(APPEND DRALVO_MODULE_PRELOADS "<link rel=\"modulepreload\" href=\"engine/dralvo-engine.js\">")
configure_file(${SOURCE_DIR}/index.html ${SITE_DIR}/index.html @ONLY)
file(COPY ${SOURCE_DIR}/style.css ${SOURCE_DIR}/manifest.webmanifest DESTINATION ${SITE_DIR})
file(COPY ${app_files} DESTINATION ${SITE_DIR}/app)
file(COPY ${IMAGES_DIR}/dralvo-calc.svg ${IMAGES_DIR}/help.svg DESTINATION ${SITE_DIR}/icons)

foreach(name dralvo-engine.js dralvo-engine.wasm)
  if(NOT EXISTS ${ENGINE_DIR}/${name})
    message(FATAL_ERROR "The engine's ${ENGINE_DIR}/${name} is missing: build dralvo_web_engine")
  endif()
  file(COPY ${ENGINE_DIR}/${name} DESTINATION ${SITE_DIR}/engine)
endforeach()

foreach(size 192 512)
  execute_process(
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${SITE_DIR}/icons/dralvo-calc-${size}.png
            ${IMAGES_DIR}/dralvo-calc.svg
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert failed for the ${size} px icon")
  endif()
endforeach()

# The cache's name hashes every file but the worker itself; its list holds every file the page
# loads, in a fixed order ("./" is the page as it is first opened), the PNG icons aside.
file(GLOB_RECURSE files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(SORT files)
set(list "'./'")
set(hashes "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(NOT file MATCHES "\\.png$")
    string(APPEND list ", '${file}'")
  endif()
endforeach()
string(SHA256 digest "${hashes}")
string(SUBSTRING ${digest} 0 12 digest)
set(DRALVO_CACHE_VERSION "${VERSION}-${digest}")
set(DRALVO_SITE_FILES "${list}")
configure_file(${SOURCE_DIR}/sw.js ${SITE_DIR}/sw.js @ONLY)
