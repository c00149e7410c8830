# The About box of the control library: product, version, host environment, rights and the
# contact address, whose label opens the user's mail program. Positions and sizes are twips.
begin Form frmAbout
  Caption = "About"
  BorderStyle = 3
  ShowInTaskbar = False
  ClientWidth = 3420
  ClientHeight = 2010
  Icon = file "about.ico"
  begin Image Image1
    Picture = file "about.ico"
    Stretch = True
    Left = 180
    Top = 270
    Width = 570
    Height = 570
  end
  begin Label Label1
    Caption = "Mottletron"
    AutoSize = True
    Left = 1170
    Top = 120
    Width = 1890
    Height = 180
  end
  begin Label Label2
    Caption = "Version 1.00.0503"
    AutoSize = True
    Left = 1140
    Top = 360
    Width = 1980
    Height = 180
  end
  begin Label Label3
    Caption = "For Velmora Forms"
    AutoSize = True
    Left = 1470
    Top = 600
    Width = 1125
    Height = 195
  end
  begin Label Label4
    Caption = "(C) 2026 Mottlet authors"
    AutoSize = True
    Left = 1170
    Top = 870
    Width = 1755
    Height = 195
  end
  # The contact address is this label's caption: a click hands exactly that text to the shell.
  begin Label Label5
    Caption = "mottlet@example.com"
    AutoSize = True
    ForeColor = 0x00FF0000
    MousePointer = 99
    MouseIcon = file "hand.cur"
    MouseIconHotX = 12
    MouseIconHotY = 1
    Left = 1020
    Top = 1170
    Width = 1800
    Height = 195
    group Font
      Name = "MS Sans Serif"
      Size = 8.25
      Underline = True
    end
  end
  begin CommandButton Command1
    Caption = "&OK"
    Left = 1050
    Top = 1530
    Width = 1095
    Height = 315
    TabIndex = 5
  end
  begin Label Label6
    Caption = "E-mail To:"
    Left = 240
    Top = 1170
    Width = 765
    Height = 165
  end
end
