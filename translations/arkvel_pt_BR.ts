<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>arkvel::Core</name>
    <message>
        <source>The archiver cannot be found: the folder holding the program is not known.</source>
        <translation>O arquivador não foi encontrado: a pasta do programa é desconhecida.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a double quote.</source>
        <translation>"%1" não pode ser passado ao arquivador: contém aspas duplas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: it contains a control character.</source>
        <translation>"%1" não pode ser passado ao arquivador: contém um caractere de controle.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be determined: %1.</source>
        <translation>A janela do console não pode ser aberta porque a pasta atual não pode ser determinada: %1.</translation>
    </message>
    <message>
        <source>exited at once with status %1</source>
        <translation>terminou imediatamente com o status %1</translation>
    </message>
    <message>
        <source>ended at once by signal %1</source>
        <translation>foi encerrado imediatamente pelo sinal %1</translation>
    </message>
    <message>
        <source>ended at once</source>
        <translation>terminou imediatamente</translation>
    </message>
    <message>
        <source>%1 could not be started</source>
        <translation>%1 não pôde ser iniciado</translation>
    </message>
    <message>
        <source>%1 started but never ran the console</source>
        <translation>%1 iniciou, mas nunca executou o console</translation>
    </message>
    <message>
        <source>No terminal emulator was found to open the console window; tried %1.</source>
        <translation>Nenhum emulador de terminal foi encontrado para abrir a janela do console; tentados: %1.</translation>
    </message>
    <message>
        <source>%1 were not found</source>
        <translation>%1 não foram encontrados</translation>
    </message>
    <message>
        <source>, and </source>
        <translation> e </translation>
    </message>
    <message>
        <source>No terminal emulator could open the console window: %1.</source>
        <translation>Nenhum emulador de terminal conseguiu abrir a janela do console: %1.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the folder holding the program is not known.</source>
        <translation>A janela do console não pode ser aberta porque a pasta do programa é desconhecida.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the program %1 is missing or cannot be run.</source>
        <translation>A janela do console não pode ser aberta porque o programa %1 está ausente ou não pode ser executado.</translation>
    </message>
    <message>
        <source>The console window cannot be opened because the current folder cannot be read: %1.</source>
        <translation>A janela do console não pode ser aberta porque a pasta atual não pode ser lida: %1.</translation>
    </message>
    <message>
        <source>The system folder holding cmd.exe could not be found: %1.</source>
        <translation>A pasta do sistema que contém o cmd.exe não foi encontrada: %1.</translation>
    </message>
    <message>
        <source>Could not start %1 to run %2: %3.</source>
        <translation>Não foi possível iniciar %1 para executar %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written in the console&apos;s code page %1.</source>
        <translation>O comando não pode ser escrito na página de código %1 do console.</translation>
    </message>
    <message>
        <source>it is not valid text</source>
        <translation>não é um texto válido</translation>
    </message>
    <message>
        <source>the character &quot;%1&quot; is not in the console&apos;s code page %2</source>
        <translation>o caractere "%1" não está na página de código %2 do console</translation>
    </message>
    <message>
        <source>The console window cannot be opened because its copy of the run script, %1, cannot be written: %2.</source>
        <translation>A janela do console não pode ser aberta porque sua cópia do script, %1, não pode ser gravada: %2.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a double quote, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>A pasta do programa, %1, contém aspas duplas, que uma linha de comando não pode conter. O arquivador e o console não podem ser iniciados de lá.</translation>
    </message>
    <message>
        <source>The folder holding the program, %1, contains a control character, which a command line cannot carry. The archiver and the console cannot be started from there.</source>
        <translation>A pasta do programa, %1, contém um caractere de controle, que uma linha de comando não pode conter. O arquivador e o console não podem ser iniciados de lá.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be passed to the archiver: %2.</source>
        <translation>"%1" não pode ser passado ao arquivador: %2.</translation>
    </message>
    <message>
        <source>the current folder</source>
        <translation>a pasta atual</translation>
    </message>
    <message>
        <source>Could not write %1 in %2: %3.</source>
        <translation>Não foi possível gravar %1 em %2: %3.</translation>
    </message>
    <message>
        <source>The command cannot be written into the run script: it is not valid UTF-8 text.</source>
        <translation>O comando não pode ser escrito no script: não é um texto UTF-8 válido.</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erro %1</translation>
    </message>
</context>
<context>
    <name>arkvel::app::CommandLine</name>
    <message>
        <source>Arkvel Archiver: create, extract and list qzm archives with the console archiver qzm0969.exe.

With an archive (*.qzm), opens the extract wizard at it; with a folder or files of one folder, opens the create wizard with them as the sources.</source>
        <translation>Arkvel Archiver: cria, extrai e lista arquivos qzm com o arquivador de console qzm0969.exe.

Com um arquivo compactado (*.qzm), abre o assistente de extração nele; com uma pasta ou arquivos de uma mesma pasta, abre o assistente de criação com eles como origem.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Mostra esta ajuda.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version.</source>
        <translation>Mostra a versão do programa.</translation>
    </message>
    <message>
        <source>An archive, a folder, or files of one folder.</source>
        <translation>Um arquivo compactado, uma pasta ou arquivos de uma mesma pasta.</translation>
    </message>
    <message>
        <source>[paths...]</source>
        <translation>[caminhos...]</translation>
    </message>
    <message>
        <source>Try &apos;arkvel --help&apos;.</source>
        <translation>Tente &apos;arkvel --help&apos;.</translation>
    </message>
    <message>
        <source>Extract each archive into its own folder, keeping its stored folders.</source>
        <translation>Extrair cada arquivo na própria pasta, mantendo as pastas guardadas.</translation>
    </message>
    <message>
        <source>Extract each archive into a new folder beside it named after it (photos.qzm into photos/), keeping its stored folders.</source>
        <translation>Extrair cada arquivo numa nova pasta ao lado com o nome dele (photos.qzm em photos/), mantendo as pastas guardadas.</translation>
    </message>
    <message>
        <source>List each archive in a console window.</source>
        <translation>Listar o conteúdo de cada arquivo numa janela de console.</translation>
    </message>
    <message>
        <source>Test each archive with the archiver, in a console window.</source>
        <translation>Testar cada arquivo com o arquivador, numa janela de console.</translation>
    </message>
    <message>
        <source>Open the create wizard with the paths as its sources, the archive beside them named after the first.</source>
        <translation>Abrir o assistente de criação com esses caminhos como origens e o arquivo ao lado, com o nome do primeiro.</translation>
    </message>
    <message>
        <source>%1 cannot be given together.</source>
        <translation>%1 não podem ser indicados juntos.</translation>
    </message>
    <message>
        <source>%1 needs at least one path.</source>
        <translation>%1 precisa de pelo menos um caminho.</translation>
    </message>
</context>
<context>
    <name>arkvel::app::OneClick</name>
    <message>
        <source>%1 is no archive (*.qzm).</source>
        <translation>%1 não é um arquivo compactado (*.qzm).</translation>
    </message>
    <message>
        <source>Nothing is extracted into the folder %1: it is read-only or belongs to another user. Choose another folder with Extract Archive.</source>
        <translation>Nada é extraído na pasta %1: ela é somente leitura ou pertence a outro usuário. Escolha outra pasta com “Extrair arquivo”.</translation>
    </message>
    <message>
        <source>run.bat is kept in %1, since %2 is read-only or belongs to another user</source>
        <translation>run.bat fica em %1, pois %2 é somente leitura ou pertence a outro usuário</translation>
    </message>
</context>
<context>
    <name>arkvel::app::Wiring</name>
    <message>
        <source>Looking up</source>
        <translation>Procurando</translation>
    </message>
    <message>
        <source>%1 does not answer yet.
The action goes on once it does.</source>
        <translation>%1 ainda não responde.
A ação continua assim que responder.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::DriveList</name>
    <message>
        <source>not responding</source>
        <translation>não responde</translation>
    </message>
    <message>
        <source>not ready</source>
        <translation>não está pronta</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FileNameModel</name>
    <message>
        <source>This name is not valid text, so it cannot be used. Rename the file to use it.</source>
        <translation>Este nome não é um texto válido, por isso não pode ser usado. Renomeie o arquivo para usá-lo.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderChooser</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Não é possível ler a pasta %1.</translation>
    </message>
    <message>
        <source>The drive %1 cannot be read.</source>
        <translation>Não é possível ler a unidade %1.</translation>
    </message>
    <message>
        <source>Reading folder</source>
        <translation>Lendo pasta</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.
The action goes on once its list is complete.</source>
        <translation>A pasta %1 ainda está sendo lida.
A ação continua assim que a lista estiver completa.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lendo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>O nome %1 não é um texto válido, por isso não pode ser usado. Renomeie-o.</translation>
    </message>
    <message>
        <source>The folder %1 is still being read.</source>
        <translation>A pasta %1 ainda está sendo lida.</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderList</name>
    <message>
        <source>open folder %1</source>
        <translation>pasta aberta %1</translation>
    </message>
</context>
<context>
    <name>arkvel::chooser::FolderModel</name>
    <message>
        <source>This name is not valid text, so the folder cannot be used. Rename it to use it.</source>
        <translation>Este nome não é um texto válido, por isso a pasta não pode ser usada. Renomeie-a para usá-la.</translation>
    </message>
    <message>
        <source>name not valid text, cannot be used</source>
        <translation>nome inválido, não pode ser usado</translation>
    </message>
    <message>
        <source>open folder %1</source>
        <translation>pasta aberta %1</translation>
    </message>
</context>
<context>
    <name>arkvel::create::NameCheck</name>
    <message>
        <source>The file name must not contain a double quote (&quot;).</source>
        <translation>O nome do arquivo não pode conter aspas duplas (&quot;).</translation>
    </message>
    <message>
        <source>The file name must not contain the control character U+%1.</source>
        <translation>O nome do arquivo não pode conter o caractere de controle U+%1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmOptionen</name>
    <message>
        <source>Bas&amp;ic</source>
        <translation>Bás&amp;ica</translation>
    </message>
    <message>
        <source>Basic</source>
        <translation>Básica</translation>
    </message>
    <message>
        <source>I&amp;mproved</source>
        <translation>&amp;Melhor</translation>
    </message>
    <message>
        <source>Improved</source>
        <translation>Melhor</translation>
    </message>
    <message>
        <source>Ad&amp;vanced</source>
        <translation>A&amp;vançada</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avançada</translation>
    </message>
    <message>
        <source>Options for Archive</source>
        <translation>Opções do arquivo</translation>
    </message>
    <message>
        <source>Encription</source>
        <translation>Criptografia</translation>
    </message>
    <message>
        <source>A&amp;pply</source>
        <translation>A&amp;plicar</translation>
    </message>
    <message>
        <source>Apply Encription</source>
        <translation>Aplicar criptografia</translation>
    </message>
    <message>
        <source>Compressionrate</source>
        <translation>Compressão</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Aplica&amp;r</translation>
    </message>
    <message>
        <source>Apply Compressionrate</source>
        <translation>Aplicar compressão</translation>
    </message>
    <message>
        <source>Multivolume</source>
        <translation>Multivolume</translation>
    </message>
    <message>
        <source>Volumesi&amp;ze (KB):</source>
        <translation>Tam. vol&amp;ume (KB):</translation>
    </message>
    <message>
        <source>App&amp;ly</source>
        <translation>Ap&amp;licar</translation>
    </message>
    <message>
        <source>Apply Multivolume</source>
        <translation>Aplicar multivolume</translation>
    </message>
    <message>
        <source>e.g. floppy disk 1420 KB</source>
        <translation>ex.: disquete 1420 KB</translation>
    </message>
    <message>
        <source>&lt; Bac&amp;k</source>
        <translation>&lt; V&amp;oltar</translation>
    </message>
    <message>
        <source>Nothing selected!</source>
        <translation>Nada selecionado!</translation>
    </message>
    <message>
        <source>Archive will be encripted with %1</source>
        <translation>O arquivo será criptografado com %1</translation>
    </message>
    <message>
        <source>Compressionrate is set to %1</source>
        <translation>Compressão definida como %1</translation>
    </message>
    <message>
        <source>Mulivolumesize of %1 KB is selected!</source>
        <translation>Tamanho de volume de %1 KB selecionado!</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmQuell</name>
    <message>
        <source>Select source</source>
        <translation>Selecionar origem</translation>
    </message>
    <message>
        <source>source folder box</source>
        <translation>quadro da pasta de origem</translation>
    </message>
    <message>
        <source>source file(s) box</source>
        <translation>quadro dos arquivos de origem</translation>
    </message>
    <message>
        <source>source &amp;folder</source>
        <translation>&amp;pasta de origem</translation>
    </message>
    <message>
        <source>source fil&amp;e(s)</source>
        <translation>a&amp;rquivo(s) de origem</translation>
    </message>
    <message>
        <source>include &amp;subfolders</source>
        <translation>incluir &amp;subpastas</translation>
    </message>
    <message>
        <source>source folder: drive</source>
        <translation>pasta de origem: unidade</translation>
    </message>
    <message>
        <source>source folder: folder</source>
        <translation>pasta de origem: pasta</translation>
    </message>
    <message>
        <source>source file(s)</source>
        <translation>arquivo(s) de origem</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Voltar</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Criar arquivo</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Não é possível ler a pasta %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::create::frmZiel</name>
    <message>
        <source>Create Archive</source>
        <translation>Criar arquivo</translation>
    </message>
    <message>
        <source>&amp;target folder for Archive:</source>
        <translation>&amp;pasta de destino:</translation>
    </message>
    <message>
        <source>&amp;filename:</source>
        <translation>&amp;nome:</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <source>file suffix (.qzm) isn&apos;t needed.</source>
        <translation>a extensão (.qzm) não é necessária.</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Avançar &gt;</translation>
    </message>
    <message>
        <source>target folder for Archive: drive</source>
        <translation>pasta de destino: unidade</translation>
    </message>
    <message>
        <source>target folder for Archive: folder</source>
        <translation>pasta de destino: pasta</translation>
    </message>
    <message>
        <source>Please enter filename!</source>
        <translation>Digite o nome do arquivo!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ArchiveChooser</name>
    <message>
        <source>&amp;Open Archive:</source>
        <translation>A&amp;rquivo:</translation>
    </message>
    <message>
        <source>Open Archive: drive</source>
        <translation>Abrir arquivo: unidade</translation>
    </message>
    <message>
        <source>Open Archive: folder</source>
        <translation>Abrir arquivo: pasta</translation>
    </message>
    <message>
        <source>Open Archive: file</source>
        <translation>Abrir arquivo: arquivo</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::ExtractWizard</name>
    <message>
        <source>The folder %1 cannot be read.</source>
        <translation>Não é possível ler a pasta %1.</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmLOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>&amp;List it!</source>
        <translation>&amp;Listar!</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmOpen</name>
    <message>
        <source>Open Archive</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Avançar &gt;</translation>
    </message>
</context>
<context>
    <name>arkvel::extract::frmXtra</name>
    <message>
        <source>Extract to?</source>
        <translation>Extrair para?</translation>
    </message>
    <message>
        <source>E&amp;xtract to:</source>
        <translation>E&amp;xtrair para:</translation>
    </message>
    <message>
        <source>&amp;actual folder</source>
        <translation>pasta &amp;atual</translation>
    </message>
    <message>
        <source>save &amp;full path info</source>
        <translation>manter &amp;caminhos</translation>
    </message>
    <message>
        <source>&amp;Extract it!</source>
        <translation>&amp;Extrair!</translation>
    </message>
    <message>
        <source>Extract to: drive</source>
        <translation>Extrair para: unidade</translation>
    </message>
    <message>
        <source>Extract to: folder</source>
        <translation>Extrair para: pasta</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::Console</name>
    <message>
        <source>Create %1</source>
        <extracomment>The console window&apos;s title and heading; %1 is one archive or several, separated by commas.</extracomment>
        <translation>Criar %1</translation>
    </message>
    <message>
        <source>Extract %1</source>
        <translation>Extrair %1</translation>
    </message>
    <message>
        <source>List %1</source>
        <translation>Listar %1</translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation>Testar %1</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::PathRequest</name>
    <message>
        <source>the source step takes one folder or files of one folder.</source>
        <translation>a origem é uma pasta ou arquivos de uma mesma pasta.</translation>
    </message>
    <message>
        <source>The name %1 is not valid text, so it cannot be used. Please rename it.</source>
        <translation>O nome %1 não é um texto válido, por isso não pode ser usado. Renomeie-o.</translation>
    </message>
    <message>
        <source>Nothing was given to open.</source>
        <translation>Nada foi indicado para abrir.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 não existe.</translation>
    </message>
    <message>
        <source>%1 and %2 are two folders: %3</source>
        <translation>%1 e %2 são duas pastas: %3</translation>
    </message>
    <message>
        <source>%1 is a folder and %2 a file: %3</source>
        <translation>%1 é uma pasta e %2 um arquivo: %3</translation>
    </message>
    <message>
        <source>%1 and %2 lie in different folders: %3</source>
        <translation>%1 e %2 estão em pastas diferentes: %3</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>um pipe nomeado</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>um socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>um dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>um arquivo especial</translation>
    </message>
    <message>
        <source>%1 is %2, not a file or folder, so it cannot be used.</source>
        <translation>%1 é %2, não um arquivo nem uma pasta, por isso não pode ser usado.</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmHaupt</name>
    <message>
        <source>Extract %1</source>
        <translation>Extrair %1</translation>
    </message>
    <message>
        <source>Create an archive of the folder %1</source>
        <translation>Criar um arquivo compactado da pasta %1</translation>
    </message>
    <message>
        <source>Create an archive of %1</source>
        <translation>Criar um arquivo compactado de %1</translation>
    </message>
    <message numerus="yes">
        <source>Create an archive of %n files</source>
        <translation>
            <numerusform>Criar um arquivo compactado de %n arquivo</numerusform>
            <numerusform>Criar um arquivo compactado de %n arquivos</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Archive picture</source>
        <translation>Imagem de Criar arquivo</translation>
    </message>
    <message>
        <source>&amp;Create Archive</source>
        <translation>&amp;Criar arquivo</translation>
    </message>
    <message>
        <source>Extract Archive picture</source>
        <translation>Imagem de Extrair arquivo</translation>
    </message>
    <message>
        <source>&amp;Extract Archive</source>
        <translation>&amp;Extrair arquivo</translation>
    </message>
    <message>
        <source>List Archive picture</source>
        <translation>Imagem de Listar arquivo</translation>
    </message>
    <message>
        <source>&amp;List Archive</source>
        <translation>&amp;Listar arquivo</translation>
    </message>
    <message>
        <source>GUI coded and designed by</source>
        <translation>Interface criada e programada por</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>colaboradores do Arkvel</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Imagem do Arkvel Archiver</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Fec&amp;har</translation>
    </message>
    <message>
        <source>&amp;Functions</source>
        <translation>&amp;Funções</translation>
    </message>
    <message>
        <source>Functions</source>
        <translation>Funções</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Looking the files up...</source>
        <translation>Procurando os arquivos...</translation>
    </message>
</context>
<context>
    <name>arkvel::ui::frmInfo</name>
    <message>
        <source>Infos to Arkvel Archiver</source>
        <translation>Sobre o Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver picture</source>
        <translation>Imagem do Arkvel Archiver</translation>
    </message>
    <message>
        <source>Arkvel Archiver is the graphical front end for the QZM Archiver, which has only a console interface. It was made to ease building archives.</source>
        <translation>O Arkvel Archiver é a interface gráfica do QZM Archiver, que só tem interface de console. Foi feito para facilitar a criação de arquivos compactados.</translation>
    </message>
    <message>
        <source>Console archiver: QZM Archiver (qzm0969.exe), by the QZM Archiver authors.</source>
        <translation>Arquivador de console: QZM Archiver (qzm0969.exe), dos autores do QZM Archiver.</translation>
    </message>
    <message>
        <source>design and codings:</source>
        <translation>design e programação:</translation>
    </message>
    <message>
        <source>Arkvel contributors</source>
        <translation>colaboradores do Arkvel</translation>
    </message>
    <message>
        <source>special thanks to:</source>
        <translation>agradecimentos a:</translation>
    </message>
    <message>
        <source>everyone who tested it</source>
        <translation>todos que o testaram</translation>
    </message>
    <message>
        <source>the QZM Archiver authors</source>
        <translation>os autores do QZM</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Voltar</translation>
    </message>
</context>
</TS>
